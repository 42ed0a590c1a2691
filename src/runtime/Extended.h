#pragma once

#include <cstdint>
#include <limits>

// Every real of the model and of the windows' arithmetic: the x87 80-bit extended real.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must be the 80-bit extended real with a 64-bit significand");
static_assert(std::numeric_limits<Extended>::round_style == std::round_to_nearest);

// The extended values nearest these constants.
inline constexpr Extended Pi = 3.14159265358979323846264338327950288L;
inline constexpr Extended TwoPi = 6.28318530717958647692528676655900577L;
inline constexpr Extended ThreePi = 9.42477796076937971538793014983850865L;
inline constexpr Extended FourPi = 12.5663706143591729538505735331180115L;
inline constexpr Extended OneOverFourPi = 0.0795774715459476678844418816862571810L;

// Nearest whole number, halves to even. Raises EInvalidOp for a value that has no Int64.
std::int64_t Round(Extended X);
// Whole part, cut toward zero. Raises EInvalidOp for a value that has no Int64.
std::int64_t Trunc(Extended X);
// X minus its truncation; keeps the sign of X.
Extended Frac(Extended X);
// Sine and cosine as the x87 unit gives them: 0 for |X| >= 2^63, where it gives up.
Extended Sin(Extended X);
Extended Cos(Extended X);
// Both at once, with one argument reduction; the same values as Sin and Cos.
void SinCos(Extended X, Extended& SinX, Extended& CosX);
