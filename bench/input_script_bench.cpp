// Cost of reading and playing a QA input script by the number of distinct names it presses: it
// must grow in step with the script, not with its square.
#include <benchmark/benchmark.h>

#include <string>

#include "app/input_script.h"
#include "app/player_input.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace {

void BM_InputScriptWithDistinctNames(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < state.range(0); ++i) text += "0 press Button" + std::to_string(i) + "\n";
  engine::SetLogSink([](std::string_view) {});  // every press of a missing object says so
  engine::Engine engine;
  app::PlayerInput input;
  for (auto _ : state) {
    app::ParsedScript parsed = app::ParseInputScript(text);
    app::InputScript script(std::move(parsed.steps));
    script.RunDue(0, input);
    benchmark::DoNotOptimize(script.done());
  }
  engine::SetLogSink({});
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_InputScriptWithDistinctNames)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
