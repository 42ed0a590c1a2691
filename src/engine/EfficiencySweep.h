#pragma once

// The efficiency sweeps of the chart window: one fresh engine per point, one cycle each.

#include "engine/CarbEngine.h"

#include <cstdint>
#include <string>

enum class TSweepKind {
    Compression, // ratios 3 .. 10
    Advance,     // ignition advance 0 %, 10 %, ... 100 %
};

struct TSweepPoint {
    int X = 0;               // the point's index, its X value on the chart
    std::string Label;       // "3" .. "10", or "0%" .. "100%"
    Extended Parameter = 0;  // the value set on the engine
    bool Started = false;    // what Start returned
    Extended Efficiency = 0; // the engine's FEfficiency after Start
    std::int64_t Value = 0;  // Round(Efficiency * 100), halves to even; 0 when Start failed
};

int SweepPointCount(TSweepKind Kind);

// Sets point Index's parameter on Engine, a freshly constructed engine, runs Start and reads
// the result. Floating-point faults of the run are raised, not returned.
TSweepPoint RunSweepPoint(TSweepKind Kind, int Index, TCarbEngine& Engine);
