#pragma once

// The test bench's constants, each with its source. None is fitted to an engine's figures.
//   [H]  J. B. Heywood, Internal Combustion Engine Fundamentals, McGraw-Hill 1988.
//   [W]  G. Woschni, A Universally Applicable Equation for the Instantaneous Heat Transfer
//        Coefficient in the Internal Combustion Engine, SAE 670931, 1967.
//   [CF] S. K. Chen, P. F. Flynn, Development of a Single Cylinder Compression Ignition
//        Research Engine, SAE 650733, 1965.
// The gas's polynomials are in BenchGas.h (GRI-Mech 3.0, Burcat).

namespace BenchModel {

// The crank's step: 0.5 degrees, 1 440 steps a cycle.
inline constexpr double StepDegrees = 0.5;
inline constexpr int StepsPerCycle = 1440;

inline constexpr double Atmosphere = 101325; // Pa
// Exhaust back pressure, 1.05 atm [H, sec. 5.4 and 6.1].
inline constexpr double ExhaustPressure = 1.05 * Atmosphere;
// The fresh charge's temperature: the program's 300 K charge.
inline constexpr double IntakeTemperature = 300;
// The walls, 425 K: the middle of the 400..450 K of a liner and head [H, sec. 12.1].
inline constexpr double WallTemperature = 425;

// Wiebe's function with a = 5, m = 2 [H, eq. 9.23].
inline constexpr double WiebeA = 5;
inline constexpr double WiebeM = 2;

// Woschni's correlation [W], [H, eqs. 12.19, 12.20]: h = 3.26 B^-0.2 p^0.8 T^-0.55 w^0.8
// (W/m^2 K, B in m, p in kPa, T in K, w in m/s), w = C1 Sp + C2 Vd Tr / (pr Vr) (p - pm),
// C1 = 2.28 in compression and expansion, C2 = 3.24e-3 m/(s K) from the spark on.
inline constexpr double WoschniFactor = 3.26;
inline constexpr double WoschniC1 = 2.28;
inline constexpr double WoschniC2 = 3.24e-3;

// Volumetric efficiency 0.85, the middle of the 80..90 % of a naturally aspirated engine at
// wide-open throttle [H, sec. 6.2].
inline constexpr double VolumetricEfficiency = 0.85;
// Combustion efficiency 0.965, the middle of the 95..98 % of a stoichiometric spark-ignition
// engine [H, sec. 3.5.4, fig. 3-9].
inline constexpr double CombustionEfficiency = 0.965;
// Iso-octane's lower heating value, 44.3 MJ/kg [H, app. D].
inline constexpr double FuelHeatingValue = 44.3e6;

// Chen and Flynn's friction law [CF], in the form FMEP = 0.137 bar + p_max / 200
// + 0.162 bar s/m x Sp (p_max the cycle's peak pressure, Sp the mean piston speed).
inline constexpr double FrictionConstant = 0.137e5; // Pa
inline constexpr double FrictionPeakShare = 1.0 / 200;
inline constexpr double FrictionSpeedFactor = 0.162e5; // Pa s/m

// The residual gas's temperature a fresh engine assumes before its first exhaust.
inline constexpr double FirstResidualTemperature = 1000;

} // namespace BenchModel
