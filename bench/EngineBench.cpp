// The engine's costs: one step in each stroke, one whole cycle, one whole chart sweep.
#include "engine/CarbEngine.h"
#include "engine/EfficiencySweep.h"

#include <benchmark/benchmark.h>

namespace {

// An engine stepped from its intake entry until it has entered Stroke.
void EnterStroke(TCarbEngine& Engine, TStroke Stroke) {
    Engine.SetStroke(stIntake);
    while (Engine.FStroke != Stroke) {
        Engine.Process(TCarbEngine::StepLength);
    }
}

void BM_ProcessStep(benchmark::State& State) {
    const auto Stroke = static_cast<TStroke>(State.range(0));
    TCarbEngine Engine;
    EnterStroke(Engine, Stroke);
    // Keep stepping inside the stroke: go back to its start whenever the engine leaves it.
    TCarbEngine Start;
    EnterStroke(Start, Stroke);
    const Extended Angle = Engine.FAngle, Omega = Engine.FOmega, Energy = Engine.FEnergy;
    for (auto _ : State) {
        Engine.Process(TCarbEngine::StepLength);
        if (Engine.FStroke != Stroke) {
            Engine.FStroke = Stroke;
            Engine.FAngle = Angle;
            Engine.FOmega = Omega;
            Engine.FEnergy = Energy;
        }
        benchmark::DoNotOptimize(Engine.FEnergy);
    }
    State.SetLabel(Stroke == stIntake        ? "intake"
                   : Stroke == stCompression ? "compression"
                   : Stroke == stPower       ? "power"
                                             : "exhaust");
}
BENCHMARK(BM_ProcessStep)->DenseRange(stIntake, stExhaust);

void BM_StartFreshEngine(benchmark::State& State) {
    for (auto _ : State) {
        TCarbEngine Engine;
        benchmark::DoNotOptimize(Engine.Start());
        benchmark::DoNotOptimize(Engine.FEfficiency);
    }
}
BENCHMARK(BM_StartFreshEngine)->Unit(benchmark::kMicrosecond);

void BM_AdvanceSweep(benchmark::State& State) {
    for (auto _ : State) {
        for (int I = 0; I < SweepPointCount(TSweepKind::Advance); ++I) {
            TCarbEngine Engine;
            benchmark::DoNotOptimize(RunSweepPoint(TSweepKind::Advance, I, Engine).Value);
        }
    }
}
BENCHMARK(BM_AdvanceSweep)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
