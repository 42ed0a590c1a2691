/*
 * Runs a bench engine cycle after cycle until two in a row agree, and builds on that run the
 * points of a sweep and the search for the best spark advance. Both call RunBenchToRepeat, which
 * makes an engine of its own each time, so no run here starts from another's residual gas. The
 * sweep and the search change only their own copies of the settings.
 */
#include "engine/bench/BenchRun.h"

#include <cmath>

namespace {

// The tolerance is scaled by B, the later cycle. Net work may carry either sign, so its scale is
// taken as a magnitude; with <= two cycles of zero net work still agree.
bool Repeats(const TBenchCycle& A, const TBenchCycle& B) {
    return std::fabs(A.NetWork - B.NetWork) <= RepeatTolerance * std::fabs(B.NetWork) &&
           std::fabs(A.ExhaustTemperature - B.ExhaustTemperature) <=
               RepeatTolerance * B.ExhaustTemperature;
}

double BrakeEfficiencyAt(const TBenchOptions& Options, TBenchSettings Held, double Advance) {
    Held.Advance = Advance;
    return RunBenchToRepeat(Options, Held).Cycle.BrakeEfficiency;
}

} // namespace

TBenchRun RunBenchToRepeat(const TBenchOptions& Options, const TBenchSettings& Settings) {
    TBenchEngine Engine(Options, Settings);
    TBenchRun Run;
    TBenchCycle Previous;
    for (Run.Cycles = 1; Run.Cycles <= MaxRepeatCycles; ++Run.Cycles) {
        Engine.RunCycle();
        Run.Steps += BenchModel::StepsPerCycle;
        if (Run.Cycles > 1 && Repeats(Previous, Engine.LastCycle())) {
            break;
        }
        Previous = Engine.LastCycle();
    }
    // A loop that runs out leaves Cycles at 51, one more than were run; a break leaves it at the
    // right count.
    Run.Cycles = std::min(Run.Cycles, MaxRepeatCycles);
    Run.Cycle = Engine.LastCycle();
    return Run;
}

int BenchSweepPointCount(TBenchSweepKind Kind) {
    return Kind == TBenchSweepKind::Throttle ? 8 : 11;
}

TBenchSweepPoint RunBenchSweepPoint(TBenchSweepKind Kind, int Index, TBenchOptions Options,
                                    TBenchSettings Held) {
    TBenchSweepPoint Point;
    Point.X = Index;
    switch (Kind) {
    case TBenchSweepKind::Advance:
        Point.Parameter = Held.Advance = 6.0 * Index;
        Point.Label = std::to_string(6 * Index) + "°";
        break;
    case TBenchSweepKind::Compression:
        Point.Parameter = Held.Compression = 4.0 + Index;
        Point.Label = std::to_string(4 + Index);
        break;
    case TBenchSweepKind::Throttle:
        Point.Parameter = Held.Throttle = (3.0 + Index) / 10;
        // Whole numbers only: a label never follows the locale's decimal separator.
        Point.Label = Index == 7 ? "1.0" : "0." + std::to_string(3 + Index);
        break;
    case TBenchSweepKind::Rpm:
        Point.Parameter = Options.Rpm = 1000.0 + 500.0 * Index;
        Point.Label = std::to_string(1000 + 500 * Index);
        break;
    }
    Point.Run = RunBenchToRepeat(Options, Held);
    return Point;
}

double BestAdvance(const TBenchOptions& Options, TBenchSettings Held) {
    // The golden ratio lets each narrowing reuse one inner point, so it costs one new run. From
    // 0..60 the first points are 22.9 and 37.1; if 37.1 is better, the range becomes 22.9..60 and
    // 37.1 is already its lower point.
    const double Ratio = (std::sqrt(5.0) - 1) / 2;
    double Low = 0, High = BenchMaxAdvance;
    double A = High - Ratio * (High - Low), B = Low + Ratio * (High - Low);
    double Fa = BrakeEfficiencyAt(Options, Held, A), Fb = BrakeEfficiencyAt(Options, Held, B);
    while (High - Low > 0.1) {
        if (Fa < Fb) {
            Low = A;
            A = B;
            Fa = Fb;
            B = Low + Ratio * (High - Low);
            Fb = BrakeEfficiencyAt(Options, Held, B);
        } else {
            High = B;
            B = A;
            Fb = Fa;
            A = High - Ratio * (High - Low);
            Fa = BrakeEfficiencyAt(Options, Held, A);
        }
    }
    const double Whole = std::round((Low + High) / 2);
    double Best = Whole, BestValue = BrakeEfficiencyAt(Options, Held, Whole);
    // A neighbour must be strictly better, so a tie keeps the rounded degree; the range check
    // drops -1 and 61.
    for (const double Other : {Whole - 1, Whole + 1}) {
        if (Other >= 0 && Other <= BenchMaxAdvance) {
            const double Value = BrakeEfficiencyAt(Options, Held, Other);
            if (Value > BestValue) {
                Best = Other;
                BestValue = Value;
            }
        }
    }
    return Best;
}
