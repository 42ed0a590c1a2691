#pragma once

// The units the windows show the model's SI quantities in (litres, atmospheres, milliseconds,
// degrees), and the factors that take them there. The model and every file keep SI units.

#include "runtime/Extended.h"

namespace Units {

// The model's atmosphere (TCarbEngine's FAtmPressure), the one every figure in atmospheres is
// told in: the readouts, the PV diagrams, the accessible descriptions and the journal. One
// atmosphere only, so that one peak never reads as two.
inline constexpr Extended ModelAtmosphere = 101000; // Pa
inline constexpr Extended PascalToAtmosphere = 1.0L / ModelAtmosphere;

inline constexpr Extended CubicMetreToLitre = 1000;
inline constexpr Extended SecondToMillisecond = 1000;
// Degrees in half a turn: an angle in radians times this over Pi is in degrees.
inline constexpr Extended HalfTurnDegrees = 180;

} // namespace Units
