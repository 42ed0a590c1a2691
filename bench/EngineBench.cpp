// The engine's costs: one step in each stroke and one whole cycle, each with the fault check and
// without it in the same run, beside the straightforward step of PlainEngine.h, and one whole
// chart sweep.
#include "PlainEngine.h"

#include "engine/CarbEngine.h"
#include "engine/EfficiencySweep.h"
#include "runtime/FloatFaults.h"

#include <alloca.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <type_traits>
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

// Where the engine and the stack lie moves an intake or exhaust step by up to a fifth (with the
// size of the environment alone, which moves the stack), and not alike for every kind of step.
// So each kind steps sixteen engines in turn, each at its own offset in a page, and takes each
// step at the next of seventeen stack depths: every kind meets the same placements. 272 bytes
// apart, the offsets cover a page and each 16-byte offset in a cache line.
constexpr std::size_t PlaceCount = 16;
constexpr std::size_t DepthCount = 17;
constexpr std::size_t PlaceStep = 272;

// One step of Engine with Depth more bytes of stack in use.
template <class TEngineKind>
__attribute__((noinline)) void StepAt(TEngineKind& Engine, std::size_t Depth) {
    auto* Pad = static_cast<volatile char*>(alloca(Depth + 1));
    Pad[0] = 0;
    Engine.Process(TCarbEngine::StepLength);
}

// An engine stepped from its intake entry until it has entered Stroke.
void EnterStroke(TCarbEngine& Engine, TStroke Stroke) {
    Engine.SetStroke(stIntake);
    while (Engine.FStroke != Stroke) {
        Engine.Process(TCarbEngine::StepLength);
    }
}

// PlaceCount engines of a kind, each at its own offset in a page, all in the same state inside
// Stroke: a straightforward one copies an engine that has entered it.
template <class TEngineKind> class TPlacedEngines {
public:
    explicit TPlacedEngines(TStroke Stroke) {
        if constexpr (std::is_same_v<TEngineKind, TPlainEngine>) {
            TCarbEngine Start;
            EnterStroke(Start, Stroke);
            for (std::size_t I = 0; I < PlaceCount; ++I) {
                new (FBuffer + I * Stride) TPlainEngine(Start);
            }
        } else {
            for (std::size_t I = 0; I < PlaceCount; ++I) {
                EnterStroke(*new (FBuffer + I * Stride) TEngineKind, Stroke);
            }
        }
    }
    ~TPlacedEngines() {
        for (std::size_t I = 0; I < PlaceCount; ++I) {
            (*this)[I].~TEngineKind();
        }
        std::free(FBuffer);
    }
    TPlacedEngines(const TPlacedEngines&) = delete;
    TPlacedEngines& operator=(const TPlacedEngines&) = delete;

    TEngineKind& operator[](std::size_t I) {
        return *std::launder(reinterpret_cast<TEngineKind*>(FBuffer + I * Stride));
    }

private:
    static constexpr std::size_t Page = 4096;
    static constexpr std::size_t Stride =
        (sizeof(TEngineKind) + Page - 1) / Page * Page + PlaceStep;
    unsigned char* FBuffer =
        static_cast<unsigned char*>(std::aligned_alloc(Page, Stride* PlaceCount));
};

// Steps placed engines inside Stroke, one step of the next engine at the next depth each time: an
// engine that leaves the stroke goes back to its start.
template <class TEngineKind> class TStrokeSteps {
public:
    TStrokeSteps(TPlacedEngines<TEngineKind>& Engines, TStroke Stroke)
        : FEngines(Engines)
        , FStroke(Stroke)
        , FAngle(Engines[0].FAngle)
        , FOmega(Engines[0].FOmega)
        , FEnergy(Engines[0].FEnergy) {}

    void Next() {
        TEngineKind& Engine = FEngines[FPlace];
        StepAt(Engine, FDepth * PlaceStep);
        FPlace = FPlace + 1 == PlaceCount ? 0 : FPlace + 1;
        FDepth = FDepth + 1 == DepthCount ? 0 : FDepth + 1;
        if (Engine.FStroke != FStroke) {
            Engine.FStroke = FStroke;
            Engine.FAngle = FAngle;
            Engine.FOmega = FOmega;
            Engine.FEnergy = FEnergy;
        }
        benchmark::DoNotOptimize(Engine.FEnergy);
    }

private:
    TPlacedEngines<TEngineKind>& FEngines;
    const TStroke FStroke;
    const Extended FAngle, FOmega, FEnergy;
    std::size_t FPlace = 0, FDepth = 0;
};

template <class TEngineKind> void BM_ProcessStep(benchmark::State& State) {
    const auto Stroke = static_cast<TStroke>(State.range(0));
    TPlacedEngines<TEngineKind> Engines(Stroke);
    TStrokeSteps<TEngineKind> Steps(Engines, Stroke);
    for (auto _ : State) {
        Steps.Next();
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
BENCHMARK(BM_ProcessStep<TPlainEngine>)
    ->Name("BM_ProcessStep/plain")
    ->DenseRange(stIntake, stExhaust);

// SinCos of Angle with Depth more bytes of stack in use, as StepAt takes a step.
__attribute__((noinline)) void SinCosAt(Extended Angle, std::size_t Depth) {
    auto* Pad = static_cast<volatile char*>(alloca(Depth + 1));
    Pad[0] = 0;
    Extended SinAngle, CosAngle;
    SinCos(Angle, SinAngle, CosAngle);
    benchmark::DoNotOptimize(SinAngle);
    benchmark::DoNotOptimize(CosAngle);
}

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
    std::size_t I = 0, Depth = 0;
    for (auto _ : State) {
        SinCosAt(Angles[I], Depth * PlaceStep);
        I = I + 1 == Angles.size() ? 0 : I + 1;
        Depth = Depth + 1 == DepthCount ? 0 : Depth + 1;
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

// Count steps of one kind in one stroke, as BM_ProcessStep takes them, untimed: for an
// instruction count (bench/engine-step-instructions.sh).
template <class TEngineKind> void TakeSteps(TStroke Stroke, long Count) {
    TPlacedEngines<TEngineKind> Engines(Stroke);
    TStrokeSteps<TEngineKind> Steps(Engines, Stroke);
    for (long I = 0; I < Count; ++I) {
        Steps.Next();
    }
}

// engine_bench --steps KIND STROKE COUNT: KIND guarded, checked, unguarded or plain, STROKE 1-4.
int TakeSteps(const std::string& Kind, int Stroke, long Count) {
    if (Stroke < stIntake || Stroke > stExhaust || Count < 0) {
        return 1;
    }
    const auto Which = static_cast<TStroke>(Stroke);
    if (Kind == "guarded") {
        TakeSteps<TCarbEngine>(Which, Count);
    } else if (Kind == "checked") {
        TakeSteps<TCheckedEngine>(Which, Count);
    } else if (Kind == "unguarded") {
        TakeSteps<TUnguardedEngine>(Which, Count);
    } else if (Kind == "plain") {
        TakeSteps<TPlainEngine>(Which, Count);
    } else {
        return 1;
    }
    return 0;
}

} // namespace

int main(int Argc, char** Argv) {
    if (Argc == 5 && std::string(Argv[1]) == "--steps") {
        return TakeSteps(Argv[2], std::atoi(Argv[3]), std::atol(Argv[4]));
    }
    benchmark::Initialize(&Argc, Argv);
    if (benchmark::ReportUnrecognizedArguments(Argc, Argv)) {
        return 1;
    }
    TRatioReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    benchmark::Shutdown();
    return 0;
}
