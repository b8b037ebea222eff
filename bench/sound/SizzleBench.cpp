// The sizzle is synthesised on the main thread the first time it plays, so it must be quick.
#include <benchmark/benchmark.h>

#include "sound/Sizzle.h"

namespace {

void BM_SizzleRender(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(emberpot::Sizzle::render());
}
BENCHMARK(BM_SizzleRender)->Unit(benchmark::kMillisecond);

void BM_SizzleSamples(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(emberpot::Sizzle::samples());
}
BENCHMARK(BM_SizzleSamples)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
