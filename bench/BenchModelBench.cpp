// The test bench model's costs beside the specified model's: one cycle of each, and a whole
// sweep run point by point to a repeating cycle. A bench cycle should cost at most twice a
// specified one, and an 11-point sweep well under 0.2 s.
#include "engine/CarbEngine.h"
#include "engine/bench/BenchRun.h"
#include "runtime/FloatFaults.h"

#include <benchmark/benchmark.h>

namespace {

// One Start of a fresh specified engine: one cycle, under its fault guard at every step.
void BM_SpecifiedCycle(benchmark::State& State) {
    for (auto _ : State) {
        TCarbEngine Engine;
        benchmark::DoNotOptimize(Engine.Start());
    }
}
BENCHMARK(BM_SpecifiedCycle)->Unit(benchmark::kMicrosecond);

// One cycle of a bench engine that has settled, every part on, under one fault guard.
void BM_BenchCycle(benchmark::State& State) {
    TBenchEngine Engine(TBenchOptions{}, {8, 20, 1});
    for (int I = 0; I < 6; ++I) {
        Engine.RunCycle();
    }
    for (auto _ : State) {
        FloatGuarded([&] { Engine.RunCycle(); });
        double Work = Engine.LastCycle().BrakeWork; // a copy: the const-ref form is deprecated
        benchmark::DoNotOptimize(Work);
    }
}
BENCHMARK(BM_BenchCycle)->Unit(benchmark::kMicrosecond);

// The 11 points of a sweep, each a fresh engine run to a repeating cycle.
void BM_BenchSweep(benchmark::State& State) {
    const auto Kind = static_cast<TBenchSweepKind>(State.range(0));
    for (auto _ : State) {
        FloatGuarded([&] {
            for (int I = 0; I < BenchSweepPointCount(Kind); ++I) {
                auto Cycles = RunBenchSweepPoint(Kind, I, TBenchOptions{}, {8, 20, 1}).Run.Cycles;
                benchmark::DoNotOptimize(Cycles);
            }
        });
    }
}
BENCHMARK(BM_BenchSweep)
    ->Arg(static_cast<int>(TBenchSweepKind::Advance))
    ->Arg(static_cast<int>(TBenchSweepKind::Rpm))
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
