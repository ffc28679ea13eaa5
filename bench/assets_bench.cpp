// What a procedural asset costs a run that never draws or plays it (a headless race: only its
// size is known) against a run that does (its pixels or samples made at the first draw or play).
#include <benchmark/benchmark.h>

#include "platform/audio/synth_clips.h"
#include "platform/render/scene/texture_generator.h"

namespace {

void BM_TextureNeverDrawn(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(engine::TextureGenerator::Sand(size, 3));
}
BENCHMARK(BM_TextureNeverDrawn)->Arg(64)->Arg(256)->Arg(1024);

void BM_TextureFirstDraw(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(engine::TextureGenerator::Sand(size, 3)->pixels().data());
  state.SetComplexityN(state.range(0) * state.range(0));
}
BENCHMARK(BM_TextureFirstDraw)->Arg(64)->Arg(256)->Arg(1024)->Complexity()->Unit(benchmark::kMillisecond);

void BM_ClipNeverPlayed(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::Synthesize(engine::SynthSound::Engine));
}
BENCHMARK(BM_ClipNeverPlayed);

void BM_ClipFirstPlayed(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::Synthesize(engine::SynthSound::Engine)->samples().data());
}
BENCHMARK(BM_ClipFirstPlayed)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
