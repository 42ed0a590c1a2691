#pragma once

// The ideal Otto cycle of the model's gas (U = k n R T with R = 8.31, k = 1.5 for the monatomic
// gas and 2.5 for air) for a given
// compression ratio, charge and heat: adiabatic compression from bottom dead centre, the heat
// added at top dead centre at constant volume, adiabatic expansion, the rest rejected at
// bottom dead centre. SI units.

#include "analysis/CycleRecorder.h"
#include "analysis/IdealCycle.h"

#include <vector>

struct TPvPoint {
    Extended Volume = 0;   // m^3
    Extended Pressure = 0; // Pa
};

struct TIdealOttoLoop {
    Extended MaxVolume = 0; // bottom dead centre
    Extended MinVolume = 0; // MaxVolume / ratio
    // The four corners: 1 start of compression, 2 end of compression, 3 after the heat,
    // 4 end of expansion.
    Extended Pressure[4] = {0, 0, 0, 0};
    Extended Temperature[4] = {0, 0, 0, 0};
    Extended Work = 0;       // Heat x efficiency (J)
    Extended Efficiency = 0; // 1 - r^(1 - gamma)
    Extended Gamma = MonatomicGamma;

    // The closed loop 1-2-3-4-1, each adiabat in Points points spaced evenly in log volume.
    std::vector<TPvPoint> Outline(int Points) const;
};

// Ratio > 1, MaxVolume, Moles, StartTemperature and Heat > 0.
TIdealOttoLoop IdealOttoLoop(Extended Ratio, Extended MaxVolume, Extended Moles,
                             Extended StartTemperature, Extended Heat, TGas Gas = TGas::Monatomic);

// The ideal cycle a recorded cycle is compared with: its gas, its ratio, the charge it compressed,
// the temperature at its compression entry and the heat its ignition added. False when the cycle
// added no heat or is not complete.
bool IdealOttoLoopOf(const TCycleRecord& Cycle, TIdealOttoLoop& Loop);
