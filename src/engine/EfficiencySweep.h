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

// What a sweep holds while it varies its own parameter: the compression ratio (the advance
// sweep), the ignition advance (the compression sweep) and the throttle (both).
struct TSweepSettings {
    Extended Compression = 0;
    Extended Advance = 0;
    Extended Throttle = 0;

    friend bool operator==(const TSweepSettings&, const TSweepSettings&) = default;
};

int SweepPointCount(TSweepKind Kind);

// The settings Engine has now.
TSweepSettings SweepSettingsOf(const TCarbEngine& Engine);
// Gives Engine, freshly constructed, the settings Kind's sweep holds: Kind's own parameter is
// left to RunSweepPoint. An engine not given them holds a fresh engine's (ratio 6, advance 0,
// throttle 1). Floating-point faults are raised, not returned.
void HoldSweepSettings(TSweepKind Kind, const TSweepSettings& Settings, TCarbEngine& Engine);
// Whether Kind's sweep made at Held has a point with the settings of Live: the same held
// settings, and Live's own parameter one of the points' (then Index is that point).
bool SweepHasPoint(TSweepKind Kind, const TSweepSettings& Held, const TSweepSettings& Live,
                   int& Index);

// Sets point Index's parameter on Engine, a freshly constructed engine, runs Start and reads
// the result. Floating-point faults of the run are raised, not returned.
TSweepPoint RunSweepPoint(TSweepKind Kind, int Index, TCarbEngine& Engine);
