// The chart window's sweep with its extra figures, against the bare sweep in EngineBench.
#include "analysis/SweepFigures.h"

#include <benchmark/benchmark.h>

namespace {

void BM_AdvanceSweepFigures(benchmark::State& State) {
    for (auto _ : State) {
        for (int I = 0; I < SweepPointCount(TSweepKind::Advance); ++I) {
            TObservedEngine Engine;
            benchmark::DoNotOptimize(RunSweepFigures(TSweepKind::Advance, I, Engine).Calls);
        }
    }
}
BENCHMARK(BM_AdvanceSweepFigures)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
