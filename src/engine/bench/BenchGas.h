#pragma once

// The test bench's working gas: the unburned stoichiometric iso-octane-air mixture and its
// burned products, with specific heats that follow the temperature by the NASA 7-coefficient
// polynomials (GRI-Mech 3.0 thermo30.dat for O2, N2, CO2 and H2O; Burcat's table for
// iso-octane, record "C8H18,isooctane P 4/85"), or the air-standard gas (cp = 3.5 R for every
// species) when the real gas is switched off. Energies are sensible, from 298.15 K, in J.

#include <array>

inline constexpr double BenchGasConstant = 8.314462618; // J/(mol K), CODATA 2018
inline constexpr double BenchReferenceT = 298.15;       // K, the tables' reference state

// The species of the model, in the order of the mixtures' mole arrays.
enum TBenchSpecies : int { bsFuel, bsO2, bsN2, bsCO2, bsH2O, bsCount };

// C8H18 + 12.5 (O2 + 3.76 N2) -> 8 CO2 + 9 H2O + 47 N2 (Heywood, ch. 3, air as 3.76 N2 per O2).
inline constexpr std::array<double, bsCount> ReactantsPerFuel{1, 12.5, 47, 0, 0};
inline constexpr std::array<double, bsCount> ProductsPerFuel{0, 0, 47, 8, 9};
// kg/mol of each species.
extern const std::array<double, bsCount> BenchMolarMass;

// cp/R = a1 + a2 T + a3 T^2 + a4 T^3 + a5 T^4, h/(R T) = a1 + a2 T/2 + ... + a6/T, in a low
// range below 1000 K and a high range above: the sum over a mixture's species of moles times
// each species' coefficients, so that one evaluation gives the whole mixture.
struct TThermoPoly {
    std::array<double, 7> Low{};
    std::array<double, 7> High{};
    double Moles = 0;

    // The mixture of Moles[s] moles of each species; Real: the NASA tables, else cp = 3.5 R.
    static TThermoPoly Mixture(const std::array<double, bsCount>& Moles, bool Real);
    // A (1 - X) + B X, both mixtures' amounts scaled.
    static TThermoPoly Blend(const TThermoPoly& A, const TThermoPoly& B, double X);
    TThermoPoly& operator+=(const TThermoPoly& Other);

    // Sensible enthalpy and internal energy from 298.15 K (J), heat capacities (J/K).
    double Enthalpy(double T) const;
    double Energy(double T) const {
        return Enthalpy(T) - Moles * BenchGasConstant * (T - BenchReferenceT);
    }
    double Cp(double T) const;
    double Cv(double T) const { return Cp(T) - Moles * BenchGasConstant; }

private:
    double EnthalpyAbsolute(double T) const;
    double ReferenceEnthalpy = 0; // EnthalpyAbsolute(298.15), kept by Mixture and Blend
};

// The temperature at which Gas has the sensible energy U (or enthalpy H), by Newton's method
// from Guess.
double TemperatureOfEnergy(const TThermoPoly& Gas, double U, double Guess);
double TemperatureOfEnthalpy(const TThermoPoly& Gas, double H, double Guess);
// The temperature after an isentropic change of Gas from (T, P) to pressure P2.
double IsentropicTemperature(const TThermoPoly& Gas, double T, double P, double P2);
