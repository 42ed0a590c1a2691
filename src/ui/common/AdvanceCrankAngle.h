#pragma once

// The ignition advance as a crank angle: the «Д» slider counts a share of the piston's travel,
// while engines and textbooks count degrees of crank rotation before top dead centre.

#include "analysis/Units.h"
#include "engine/CarbEngine.h"

#include <cmath>

// Crank degrees before top dead centre at which the piston stands at 1 - Advance of its
// travel, found on the engine's own crank-slider geometry (0 <= Advance <= 1).
inline Extended AdvanceCrankDegrees(Extended Advance) {
    TCarbEngine Engine;          // its constructor lays the crank radius and rod length
    const Extended Tdc = 2 * Pi; // top dead centre between compression and power
    Extended Low = 0, High = Pi;
    for (int I = 0; I < 100; ++I) {
        const Extended Mid = (Low + High) / 2;
        Engine.FAngle = Tdc - Mid;
        (Engine.GetPistonPos() > 1 - Advance ? Low : High) = Mid;
    }
    return (Low + High) / 2 * Units::HalfTurnDegrees / Pi;
}
