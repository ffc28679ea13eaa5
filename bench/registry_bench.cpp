// Lookups a race makes every frame, against the number of objects in the scene: the cameras
// (every drawn frame and every pointer press), an object by name (the autopilot, game code),
// trigger delivery to behaviours on objects with many components, and rays past triggers and
// props on the Ignore Raycast layer. Each should cost what it finds, not what the scene holds.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class Idle : public engine::Behaviour {
 public:
  void Update() override {}
};

class Counter : public engine::Behaviour {
 public:
  void OnTriggerStay(engine::Collider&) override { ++stays; }
  int stays = 0;
};

// n objects with two idle behaviours each, as a race's scenery is, and three cameras.
void Scenery(int n) {
  for (int i = 0; i < n; ++i) {
    GameObject& o = GameObject::Create("prop " + std::to_string(i));
    o.AddComponent<Idle>();
    o.AddComponent<Idle>();
  }
  for (int i = 0; i < 3; ++i) GameObject::Create("camera").AddComponent<engine::Camera>().depth = static_cast<float>(-i);
}

void BM_AllCameras(benchmark::State& state) {
  engine::Engine engine;
  Scenery(static_cast<int>(state.range(0)));
  engine.RunFrame();
  for (auto _ : state) benchmark::DoNotOptimize(engine::Camera::allCameras());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AllCameras)->Arg(250)->Arg(1000)->Arg(4000)->Complexity();

void BM_FindByName(benchmark::State& state) {
  engine::Engine engine;
  Scenery(static_cast<int>(state.range(0)));
  GameObject::Create("Gas");
  engine.RunFrame();
  for (auto _ : state) benchmark::DoNotOptimize(GameObject::Find("Gas"));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FindByName)->Arg(250)->Arg(1000)->Arg(4000)->Complexity();

// n kinematic bodies, each resting in a trigger gate: n stays a step, each to a gate that
// carries four behaviours of which one listens.
void BM_TriggerStays(benchmark::State& state) {
  engine::Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    const Vector3 at{static_cast<float>(i) * 10.0f, 0, 0};
    GameObject& gate = GameObject::Create("gate");
    gate.transform().SetPosition(at);
    gate.AddComponent<engine::BoxCollider>().SetTrigger(true);
    for (int k = 0; k < 3; ++k) gate.AddComponent<Idle>();
    gate.AddComponent<Counter>();
    GameObject& rider = GameObject::Create("rider");
    rider.transform().SetPosition(at);
    rider.AddComponent<engine::BoxCollider>();
    rider.AddComponent<engine::Rigidbody>().SetKinematic(true);
  }
  engine.RunFrame();
  auto& world = engine::PhysicsWorld::Get();
  for (int i = 0; i < 3; ++i) world.Step(engine::Engine::kFixedStep);
  for (auto _ : state) world.Step(engine::Engine::kFixedStep);
  state.counters["pairs"] = world.stats().pairs;
  state.SetComplexityN(n);
}
BENCHMARK(BM_TriggerStays)->Arg(50)->Arg(200)->Arg(800)->Complexity();

// A wheel's ray down through n trigger gates and n props on the Ignore Raycast layer, onto the ground.
void BM_RayPastTriggersAndProps(benchmark::State& state) {
  engine::Engine engine;
  const int n = static_cast<int>(state.range(0));
  GameObject& ground = GameObject::Create("ground");
  ground.AddComponent<engine::BoxCollider>().SetSize({100, 1, 100});
  for (int i = 0; i < n; ++i) {
    GameObject& gate = GameObject::Create("gate");
    gate.transform().SetPosition({0, 2.0f + static_cast<float>(i) * 0.01f, 0});
    gate.AddComponent<engine::BoxCollider>().SetTrigger(true);
    GameObject& prop = GameObject::Create("prop");
    prop.SetLayer(engine::kIgnoreRaycastLayer);
    prop.transform().SetPosition({0, 3.0f + static_cast<float>(i) * 0.01f, 0});
    prop.AddComponent<engine::BoxCollider>();
  }
  engine.RunFrame();
  engine::RaycastHit hit;
  for (auto _ : state) benchmark::DoNotOptimize(engine::Physics::Raycast({0, 20, 0}, {0, -1, 0}, 100, &hit));
  state.SetComplexityN(n);
}
BENCHMARK(BM_RayPastTriggersAndProps)->Arg(50)->Arg(200)->Arg(800)->Complexity();

}  // namespace

BENCHMARK_MAIN();
