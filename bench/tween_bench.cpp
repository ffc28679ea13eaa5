// Cost of the tweens phase with many tweens running, as a garage full of spinning parts has.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"

namespace {

// Endless tweens of every kind: nothing ends, so each iteration is the steady state.
void BM_TweensPhase(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < state.range(0); ++i) {
    engine::GameObject& object = engine::GameObject::Create("part");
    switch (i % 3) {
      case 0:
        engine::Tween::MoveTo(object, engine::TweenArgs::Hash("y", 5, "time", 1, "looptype", "pingPong"));
        break;
      case 1:
        engine::Tween::RotateTo(object,
                                engine::TweenArgs::Hash("z", 1080, "speed", 90, "isLocal", true, "looptype", "loop"));
        break;
      default:
        engine::Tween::ScaleTo(object, engine::TweenArgs::Hash("x", 1.3f, "y", 1.3f, "time", 0.5f,
                                                               "easetype", "easeOutElastic", "looptype", "pingPong"));
    }
  }
  engine.RunFrame();
  engine::TweenSystem& tweens = engine.Service<engine::TweenSystem>();
  for (auto _ : state) tweens.RunPhase(engine::FramePhase::Tweens, 1.0f / 60.0f);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TweensPhase)->Arg(250)->Arg(1000)->Arg(4000)->Complexity();

}  // namespace

BENCHMARK_MAIN();
