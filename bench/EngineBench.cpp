// The engine's costs: one step in each stroke and one whole cycle, each with the fault check and
// without it in the same run, beside the straightforward step of PlainEngine.h, and one whole
// chart sweep.
#include "PlainEngine.h"

#include "engine/CarbEngine.h"
#include "engine/EfficiencySweep.h"
#include "runtime/FloatFaults.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// The same work as TCarbEngine with no fault check: the bare step with the crank memo validated
// as Process validates it, also inside Start, so that the ratio to it is the guard's own cost.
class TUnguardedEngine : public TCarbEngine {
public:
    bool Process(Extended Dt) override {
        if (FBlocked) {
            throw ECarbException("blocked");
        }
        ForgetPendingCrank();
        Step(Dt);
        KeepPendingCrank();
        return true;
    }
};

// The fault check alone, without the copy of the fields that undoes a faulting step.
class TCheckedEngine : public TCarbEngine {
public:
    bool Process(Extended Dt) override {
        if (FBlocked) {
            throw ECarbException("blocked");
        }
        ForgetPendingCrank();
        FloatGuarded([&] { Step(Dt); });
        KeepPendingCrank();
        return true;
    }
};

const char* StrokeLabel(TStroke Stroke) {
    return Stroke == stIntake        ? "intake"
           : Stroke == stCompression ? "compression"
           : Stroke == stPower       ? "power"
                                     : "exhaust";
}

// An engine stepped from its intake entry until it has entered Stroke.
void EnterStroke(TCarbEngine& Engine, TStroke Stroke) {
    Engine.SetStroke(stIntake);
    while (Engine.FStroke != Stroke) {
        Engine.Process(TCarbEngine::StepLength);
    }
}

template <class TEngineKind> void BM_ProcessStep(benchmark::State& State) {
    const auto Stroke = static_cast<TStroke>(State.range(0));
    TEngineKind Engine;
    EnterStroke(Engine, Stroke);
    // Keep stepping inside the stroke: go back to its start whenever the engine leaves it.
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
    State.SetLabel(StrokeLabel(Stroke));
}
BENCHMARK(BM_ProcessStep<TCarbEngine>)
    ->Name("BM_ProcessStep/guarded")
    ->DenseRange(stIntake, stExhaust);
BENCHMARK(BM_ProcessStep<TCheckedEngine>)
    ->Name("BM_ProcessStep/checked")
    ->DenseRange(stIntake, stExhaust);
BENCHMARK(BM_ProcessStep<TUnguardedEngine>)
    ->Name("BM_ProcessStep/unguarded")
    ->DenseRange(stIntake, stExhaust);

// The same steps taken by the straightforward implementation, from the same state.
void BM_PlainStep(benchmark::State& State) {
    const auto Stroke = static_cast<TStroke>(State.range(0));
    TCarbEngine Start;
    EnterStroke(Start, Stroke);
    TPlainEngine Engine(Start);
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
    State.SetLabel(StrokeLabel(Stroke));
}
BENCHMARK(BM_PlainStep)->Name("BM_ProcessStep/plain")->DenseRange(stIntake, stExhaust);

// The floor of an intake or exhaust step: its one SinCos, at the angles the stroke's steps take
// from the same start, which every implementation of the step has to compute.
void BM_FlowStepSinCos(benchmark::State& State) {
    const auto Stroke = static_cast<TStroke>(State.range(0));
    TCarbEngine Engine;
    EnterStroke(Engine, Stroke);
    std::vector<Extended> Angles;
    while (Engine.FStroke == Stroke) {
        Angles.push_back(Engine.FAngle);
        Engine.Process(TCarbEngine::StepLength);
    }
    std::size_t I = 0;
    for (auto _ : State) {
        Extended SinAngle, CosAngle;
        SinCos(Angles[I], SinAngle, CosAngle);
        benchmark::DoNotOptimize(SinAngle);
        benchmark::DoNotOptimize(CosAngle);
        I = I + 1 == Angles.size() ? 0 : I + 1;
    }
    State.SetLabel(StrokeLabel(Stroke));
}
BENCHMARK(BM_FlowStepSinCos)->Name("BM_ProcessStep/sincos")->Arg(stIntake)->Arg(stExhaust);

// One whole cycle of the straightforward implementation, as Start steps it.
void BM_PlainCycle(benchmark::State& State) {
    for (auto _ : State) {
        TCarbEngine Fresh;
        TPlainEngine Engine(Fresh);
        Engine.SetStroke(stIntake);
        Engine.FOmega = TCarbEngine::StartOmega;
        for (;;) {
            const TStroke Before = Engine.FStroke;
            Engine.Process(TCarbEngine::StepLength);
            if (!(Engine.FOmega >= 0) || (Before == stExhaust && Engine.FStroke == stIntake)) {
                break;
            }
        }
        benchmark::DoNotOptimize(Engine.FEfficiency);
    }
}
BENCHMARK(BM_PlainCycle)->Name("BM_StartFreshEngine/plain")->Unit(benchmark::kMicrosecond);

template <class TEngineKind> void BM_StartFreshEngine(benchmark::State& State) {
    for (auto _ : State) {
        TEngineKind Engine;
        benchmark::DoNotOptimize(Engine.Start());
        benchmark::DoNotOptimize(Engine.FEfficiency);
    }
}
BENCHMARK(BM_StartFreshEngine<TCarbEngine>)
    ->Name("BM_StartFreshEngine/guarded")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartFreshEngine<TCheckedEngine>)
    ->Name("BM_StartFreshEngine/checked")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartFreshEngine<TUnguardedEngine>)
    ->Name("BM_StartFreshEngine/unguarded")
    ->Unit(benchmark::kMicrosecond);

void BM_AdvanceSweep(benchmark::State& State) {
    for (auto _ : State) {
        for (int I = 0; I < SweepPointCount(TSweepKind::Advance); ++I) {
            TCarbEngine Engine;
            benchmark::DoNotOptimize(RunSweepPoint(TSweepKind::Advance, I, Engine).Value);
        }
    }
}
BENCHMARK(BM_AdvanceSweep)->Unit(benchmark::kMicrosecond);

// The console report, then each guarded (the engine as it is) and each checked time over its
// unguarded twin and over the straightforward step (medians when repeated).
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& Runs) override {
        ConsoleReporter::ReportRuns(Runs);
        for (const Run& R : Runs) {
            const bool Median = R.run_type == Run::RT_Aggregate && R.aggregate_name == "median";
            if (R.run_type == Run::RT_Iteration || Median) {
                FTimes[R.run_name.str()][Median] = R.GetAdjustedRealTime();
                FLabels[R.run_name.str()] =
                    std::string(benchmark::GetTimeUnitString(R.time_unit)) + " " + R.report_label;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-44s %12s %12s %8s\n", "over the unguarded twin", "time", "unguarded",
                    "ratio");
        Table("/unguarded");
        std::printf("\n%-44s %12s %12s %8s\n", "over the straightforward step", "time", "plain",
                    "ratio");
        Table("/plain");
        std::printf("\n%-44s %12s %12s %8s\n", "over the flow step's SinCos", "time", "sincos",
                    "ratio");
        Table("/sincos");
    }

private:
    // Each guarded and checked time over its twin of kind Twin.
    void Table(const std::string& TwinKind) {
        for (const auto& [Name, Times] : FTimes) {
            for (const std::string Kind : {"/guarded", "/checked", "/unguarded", "/plain"}) {
                if (TwinKind != "/sincos" && (Kind == "/unguarded" || Kind == "/plain")) {
                    continue;
                }
                const auto At = Name.find(Kind);
                if (At == std::string::npos) {
                    continue;
                }
                std::string Twin = Name;
                Twin.replace(At, Kind.size(), TwinKind);
                const auto Other = FTimes.find(Twin);
                if (Other == FTimes.end()) {
                    continue;
                }
                const double Time = Pick(Times), Base = Pick(Other->second);
                const std::string Shown = Name + " " + FLabels[Name];
                std::printf("%-44s %12.2f %12.2f %8.3f\n", Shown.c_str(), Time, Base, Time / Base);
            }
        }
    }

    static double Pick(const std::map<bool, double>& Times) {
        const auto Median = Times.find(true);
        return Median != Times.end() ? Median->second : Times.begin()->second;
    }

    std::map<std::string, std::map<bool, double>> FTimes;
    std::map<std::string, std::string> FLabels;
};

} // namespace

int main(int Argc, char** Argv) {
    benchmark::Initialize(&Argc, Argv);
    if (benchmark::ReportUnrecognizedArguments(Argc, Argv)) {
        return 1;
    }
    TRatioReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    benchmark::Shutdown();
    return 0;
}
