#pragma once

// The test bench run to a repeating cycle, its sweeps and its best spark advance. A fresh engine
// starts with a guessed residual gas; each cycle's exhaust is the next one's residual, so the
// cycles settle. A run ends when two cycles in a row agree: their net work within
// RepeatTolerance of itself and their exhaust temperatures within RepeatTolerance of
// themselves (5 to 8 cycles; with every part off the first two already agree).

#include "engine/bench/BenchEngine.h"

#include <string>
#include <vector>

inline constexpr double RepeatTolerance = 1e-7;
inline constexpr int MaxRepeatCycles = 50;

struct TBenchRun {
    TBenchCycle Cycle; // the repeating cycle
    int Cycles = 0;    // the cycles the run took, the repeating one included
    long long Steps = 0;
};

// A fresh engine of Options at Settings, run until its cycle repeats.
TBenchRun RunBenchToRepeat(const TBenchOptions& Options, const TBenchSettings& Settings);

enum class TBenchSweepKind {
    Advance,     // 0, 6, ... 60 degrees
    Compression, // 4, 5, ... 14
    Throttle,    // 0.3, 0.4, ... 1.0 atm
    Rpm,         // 1000, 1500, ... 6000
};

struct TBenchSweepPoint {
    int X = 0;
    std::string Label;    // "24°", "8", "0.4", "3000"
    double Parameter = 0; // degrees, ratio, atmospheres or rpm
    TBenchRun Run;
};

int BenchSweepPointCount(TBenchSweepKind Kind);
// Point Index: Held with Kind's own parameter set (the speed in a copy of Options).
TBenchSweepPoint RunBenchSweepPoint(TBenchSweepKind Kind, int Index, TBenchOptions Options,
                                    TBenchSettings Held);

// The spark advance (whole degrees, 0..60) of the highest brake efficiency at Held's other
// settings: a golden-section search to 0.1 degree, then the nearest whole degree's neighbours.
double BestAdvance(const TBenchOptions& Options, TBenchSettings Held);
