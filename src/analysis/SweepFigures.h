#pragma once

// The chart window's sweep with the figures beyond efficiency: the same fresh engine per point
// as RunSweepPoint, watched through its stroke notification and after each step. The chart
// window, its CSV export and carb-engine-cli sweep all read these numbers.

#include "engine/CarbEngine.h"
#include "engine/EfficiencySweep.h"

// Every engine reports its steps through FOnStep; the name stays for the chart's and the
// command line's engines.
using TObservedEngine = TCarbEngine;

struct TSweepFigures {
    TSweepPoint Point;
    // Calls of Process the Start made.
    long long Calls = 0;
    // The largest FTemperature after any step and at the power entry after combustion (K).
    Extended PeakTemperature = 0;
    // FExhaustTemperature at the exhaust entry, as the valve opens (K); 0 when the run stalled
    // before it.
    Extended ExhaustTemperature = 0;
    bool ReachedExhaust = false;
    // The ideal Otto cycle at the engine's compression ratio (fraction).
    Extended IdealEfficiency = 0;
    // The ideal cycle with its heat added at the engine's spark (SparkIdealEfficiency of its
    // ratio and advance); the Otto cycle's at advance 0 (fraction).
    Extended SparkIdealEfficiency = 0;
};

// RunSweepPoint on Engine, a freshly constructed engine, with the extra figures. A stroke
// handler Engine already has keeps being called. On a plain TCarbEngine only the stroke entries
// are seen. Floating-point faults of the run are raised, not returned.
TSweepFigures RunSweepFigures(TSweepKind Kind, int Index, TCarbEngine& Engine);
