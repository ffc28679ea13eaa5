// Cost of one frame of the engine under the loads a race puts on it.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "app/heap_count.h"
#include "platform/engine/engine.h"
#include "platform/engine/trace.h"

namespace {

class Spinner : public engine::Behaviour {
 public:
  // Moves a little every frame, so the transform really changes and the update is not an empty
  // call.
  void Update() override { transform().SetLocalPosition(transform().localPosition() + engine::Vector3{0, 0, 0.01f}); }
};

class Waiter : public engine::Behaviour {
 public:
  void Ping() { ++pings; }
  engine::Routine Loop() {
    // Never finishes, so the number of waiting routines stays the same through the whole
    // measurement.
    for (;;) co_await engine::NextFrame{};
  }
  int pings = 0;
  ENGINE_METHODS(Waiter, engine::Behaviour, ENGINE_METHOD(Ping))
};

void BM_FrameWithUpdates(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("spinner").AddComponent<Spinner>();
  // One frame runs before the timed loop, which keeps first-frame work out of the result.
  engine.RunFrame();
  for (auto _ : state) engine.RunFrame();
  state.SetComplexityN(state.range(0));
}
// The counts grow fourfold, and Complexity fits the times against the N given to SetComplexityN to
// show how the cost grows.
BENCHMARK(BM_FrameWithUpdates)->Arg(250)->Arg(1000)->Arg(4000)->Complexity();

// Scenery: behaviours that have no frame callback (a race's props, triggers and UI are mostly
// these), beside 50 that update. The frame should cost the 50, whatever the scenery's size.
class Still : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider&) override {}
};

void BM_FrameWithStillScenery(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("prop").AddComponent<Still>();
  for (int i = 0; i < 50; ++i) engine::GameObject::Create("spinner").AddComponent<Spinner>();
  engine.RunFrame();
  for (auto _ : state) engine.RunFrame();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FrameWithStillScenery)->Arg(1000)->Arg(4000)->Arg(16000)->Complexity();

// A rider's ragdoll switch: the bodies, then the colliders, of a tree of n parts with a few
// components each (as a rider's bones carry), found by their kind.
class Bone : public engine::Behaviour {};
class Limb : public Bone {};

void BM_ComponentsInChildren(benchmark::State& state) {
  engine::Engine engine;
  engine::GameObject& root = engine::GameObject::Create("rider");
  engine::Transform* parent = &root.transform();
  for (int i = 0; i < state.range(0); ++i) {
    engine::GameObject& part = engine::GameObject::Create("bone", i % 4 == 0 ? &root.transform() : parent);
    part.AddComponent<Spinner>();
    part.AddComponent<Still>();
    if (i % 3 == 0) part.AddComponent<Limb>();
    parent = &part.transform();
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(root.GetComponentsInChildren<Bone>(true));
    benchmark::DoNotOptimize(root.GetComponentsInChildren<Still>(true));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ComponentsInChildren)->Arg(50)->Arg(200)->Arg(800)->Complexity();

// Blinks a light: its lamp object (with its parts) goes on and off every frame, as the race's
// gate lights and fires do.
class Blinker : public engine::Behaviour {
 public:
  void Update() override {
    engine::GameObject& lamp = transform().GetChild(0).gameObject();
    lamp.SetActive(!lamp.activeSelf());
  }
};

class Part : public engine::Behaviour {
 public:
  void OnEnable() override { ++enables; }
  int enables = 0;
};

// n lights blinking in a traced run (each switch is a trace line naming the lamp by its path):
// allocs_per_frame should be 0.
void BM_TracedBlinkingLights(benchmark::State& state) {
  engine::Engine engine;
  engine.SetTrace(engine::Trace::Open("/dev/null"));
  for (int i = 0; i < state.range(0); ++i) {
    engine::GameObject& light = engine::GameObject::Create("roadside light with a long name");
    light.AddComponent<Blinker>();
    engine::GameObject& lamp = engine::GameObject::Create("lamp", &light.transform());
    for (int p = 0; p < 3; ++p) engine::GameObject::Create("bulb", &lamp.transform()).AddComponent<Part>();
  }
  engine.RunFrames(2);
  const std::uint64_t before = app::HeapAllocations();
  for (auto _ : state) engine.RunFrame();
  state.counters["allocs_per_frame"] =
      static_cast<double>(app::HeapAllocations() - before) / static_cast<double>(state.iterations());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TracedBlinkingLights)->Arg(25)->Arg(100)->Arg(400)->Complexity();

// For 2500 invokes the delays run from 1,000,000 to 1,002,499 seconds, whole numbers a float holds
// exactly, so no two are equal.
void BM_FrameWithPendingInvokes(benchmark::State& state) {
  engine::Engine engine;
  auto& waiter = engine::GameObject::Create("waiter").AddComponent<Waiter>();
  // Far in the future: the frame pays only for keeping them, as a race full of timers does.
  for (int i = 0; i < state.range(0); ++i) waiter.Invoke("Ping", 1e6f + static_cast<float>(i));
  engine.RunFrame();
  for (auto _ : state) engine.RunFrame();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FrameWithPendingInvokes)->Arg(2500)->Arg(10000)->Arg(40000)->Complexity();

void BM_FrameWithRoutines(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < state.range(0); ++i) {
    auto& waiter = engine::GameObject::Create("waiter").AddComponent<Waiter>();
    waiter.StartCoroutine(waiter.Loop());
  }
  engine.RunFrame();
  for (auto _ : state) engine.RunFrame();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FrameWithRoutines)->Arg(250)->Arg(1000)->Arg(4000)->Complexity();

void BM_BuildScene(benchmark::State& state) {
  engine::Engine engine;
  const int count = static_cast<int>(state.range(0));
  engine.RegisterScene("big", 1, [count] {
    engine::Transform* group = nullptr;
    for (int i = 0; i < count; ++i) {
      // Index 0 opens the first group, so group is set before any part uses it. A count of 500
      // gives 25 groups of 20 parts, and 125 of the parts carry a Spinner.
      if (i % 20 == 0) group = &engine::GameObject::Create("group").transform();
      auto& object = engine::GameObject::Create("part", group);
      object.transform().SetLocalPosition({static_cast<float>(i), 0, 0});
      if (i % 4 == 0) object.AddComponent<Spinner>();
    }
  });
  // Times the load alone, with no RunFrame in the loop.
  for (auto _ : state) engine.LoadSceneNow("big");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BuildScene)->Arg(500)->Arg(2000)->Arg(8000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
