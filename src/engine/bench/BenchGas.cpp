/*
 * Reduces a list of species amounts to one pair of coefficient sets, so that the enthalpy, energy
 * or heat capacity of a whole charge costs a single polynomial. Mixture builds such a gas from the
 * tables, Blend and += combine gases already built, and the free functions solve or integrate over
 * the result to find a temperature. Results are for the moles present, not per mole, and nothing
 * is kept between calls.
 */
#include "engine/bench/BenchGas.h"

#include <cmath>

namespace {

// Species is indexed by TBenchSpecies in Mixture, so its records must stay in the enum's order.
struct TSpeciesData {
    std::array<double, 7> Low, High;
};

// NASA 7-coefficient records, copied from the tables named in BenchGas.h (a1..a7 of each
// range; a7, the entropy constant, is kept for completeness).
constexpr std::array<TSpeciesData, bsCount> Species{{
    // C8H18 iso-octane, Burcat "P 4/85", 200..1000..6000 K
    {{8.15741071E-01, 7.32647307E-02, 1.78301503E-05, -6.93592790E-08, 3.21630852E-11,
      -3.04774255E+04, 2.41511097E+01},
     {1.76160941E+01, 5.13323108E-02, -1.65307266E-05, 2.43232275E-09, -1.35572757E-13,
      -3.63461118E+04, -6.86446285E+01}},
    // O2, GRI-Mech 3.0 "TPIS89"
    {{3.78245636E+00, -2.99673416E-03, 9.84730201E-06, -9.68129509E-09, 3.24372837E-12,
      -1.06394356E+03, 3.65767573E+00},
     {3.28253784E+00, 1.48308754E-03, -7.57966669E-07, 2.09470555E-10, -2.16717794E-14,
      -1.08845772E+03, 5.45323129E+00}},
    // N2, GRI-Mech 3.0 "121286"
    {{3.298677E+00, 1.4082404E-03, -3.963222E-06, 5.641515E-09, -2.444854E-12, -1.0208999E+03,
      3.950372E+00},
     {2.926640E+00, 1.4879768E-03, -5.684760E-07, 1.0097038E-10, -6.753351E-15, -9.227977E+02,
      5.980528E+00}},
    // CO2, GRI-Mech 3.0 "L 7/88"
    {{2.35677352E+00, 8.98459677E-03, -7.12356269E-06, 2.45919022E-09, -1.43699548E-13,
      -4.83719697E+04, 9.90105222E+00},
     {3.85746029E+00, 4.41437026E-03, -2.21481404E-06, 5.23490188E-10, -4.72084164E-14,
      -4.87591660E+04, 2.27163806E+00}},
    // H2O, GRI-Mech 3.0 "L 8/89"
    {{4.19864056E+00, -2.03643410E-03, 6.52040211E-06, -5.48797062E-09, 1.77197817E-12,
      -3.02937267E+04, -8.49032208E-01},
     {3.03399249E+00, 2.17691804E-03, -1.64072518E-07, -9.70419870E-11, 1.68200992E-14,
      -3.00042971E+04, 4.96677010E+00}},
}};

// The air-standard gas: cp = 3.5 R at every temperature, enthalpy 0 at 298.15 K.
constexpr TSpeciesData AirStandard{{3.5, 0, 0, 0, 0, -3.5 * BenchReferenceT, 0},
                                   {3.5, 0, 0, 0, 0, -3.5 * BenchReferenceT, 0}};

// Exactly 1000 K takes the high range. Temperatures outside the tables are not clamped; the
// polynomial simply extrapolates.
constexpr double Midpoint = 1000; // K, where every record changes range

const std::array<double, 7>& Range(const TThermoPoly& Gas, double T) {
    return T < Midpoint ? Gas.Low : Gas.High;
}

} // namespace

const std::array<double, bsCount> BenchMolarMass{0.11422852, 0.0319988, 0.0280134, 0.0440095,
                                                 0.0180153};

TThermoPoly TThermoPoly::Mixture(const std::array<double, bsCount>& Moles, bool Real) {
    TThermoPoly Result;
    for (int S = 0; S < bsCount; ++S) {
        const TSpeciesData& Data = Real ? Species[S] : AirStandard;
        for (int K = 0; K < 7; ++K) {
            Result.Low[K] += Moles[S] * Data.Low[K];
            Result.High[K] += Moles[S] * Data.High[K];
        }
        Result.Moles += Moles[S];
    }
    // Has to follow the loop, since it evaluates the finished sums. Subtracting it cancels the
    // formation enthalpy held in a6, so the heat of a burn does not show up in Enthalpy.
    Result.ReferenceEnthalpy = Result.EnthalpyAbsolute(BenchReferenceT);
    return Result;
}

// Every property is linear in the coefficients, so the reference enthalpy can be weighted like
// them instead of evaluated again. X = 0.25 gives three quarters of A plus one quarter of B; X is
// not clamped.
TThermoPoly TThermoPoly::Blend(const TThermoPoly& A, const TThermoPoly& B, double X) {
    TThermoPoly Result;
    for (int K = 0; K < 7; ++K) {
        Result.Low[K] = A.Low[K] * (1 - X) + B.Low[K] * X;
        Result.High[K] = A.High[K] * (1 - X) + B.High[K] * X;
    }
    Result.Moles = A.Moles * (1 - X) + B.Moles * X;
    Result.ReferenceEnthalpy = A.ReferenceEnthalpy * (1 - X) + B.ReferenceEnthalpy * X;
    return Result;
}

TThermoPoly& TThermoPoly::operator+=(const TThermoPoly& Other) {
    for (int K = 0; K < 7; ++K) {
        Low[K] += Other.Low[K];
        High[K] += Other.High[K];
    }
    Moles += Other.Moles;
    ReferenceEnthalpy += Other.ReferenceEnthalpy;
    return *this;
}

// The integral of Cp in Horner form, with a6 as the constant of integration. The table's h/(R T)
// is multiplied through by T, so nothing is divided by T.
double TThermoPoly::EnthalpyAbsolute(double T) const {
    const std::array<double, 7>& A = Range(*this, T);
    const double Sum =
        T * (A[0] + T * (A[1] / 2 + T * (A[2] / 3 + T * (A[3] / 4 + T * (A[4] / 5))))) + A[5];
    return BenchGasConstant * Sum;
}

double TThermoPoly::Enthalpy(double T) const { return EnthalpyAbsolute(T) - ReferenceEnthalpy; }

double TThermoPoly::Cp(double T) const {
    const std::array<double, 7>& A = Range(*this, T);
    return BenchGasConstant * (A[0] + T * (A[1] + T * (A[2] + T * (A[3] + T * A[4]))));
}

// Cv is the slope of Energy, which makes each correction a Newton step. One mole at cp = 3.5 R
// with U = 2078.6 J reaches 398.15 K in one step from any guess. Gas must hold some moles, or Cv
// is zero; after 30 rounds the last T is returned with no sign of failure.
double TemperatureOfEnergy(const TThermoPoly& Gas, double U, double Guess) {
    double T = Guess;
    for (int I = 0; I < 30; ++I) {
        const double Change = (U - Gas.Energy(T)) / Gas.Cv(T);
        T += Change;
        if (std::fabs(Change) < 1e-10 * T) {
            break;
        }
    }
    return T;
}

double TemperatureOfEnthalpy(const TThermoPoly& Gas, double H, double Guess) {
    double T = Guess;
    for (int I = 0; I < 30; ++I) {
        // Same scheme as TemperatureOfEnergy, but the slope of enthalpy is Cp.
        const double Change = (H - Gas.Enthalpy(T)) / Gas.Cp(T);
        T += Change;
        if (std::fabs(Change) < 1e-10 * T) {
            break;
        }
    }
    return T;
}

double IsentropicTemperature(const TThermoPoly& Gas, double T, double P, double P2) {
    // dT/T = (n R / Cp(T)) dp/p, integrated by the midpoint rule in steps of ln p.
    constexpr int Steps = 16;
    // Negative when P2 is below P, so the same loop serves expansion. Both pressures must be
    // positive.
    const double Step = std::log(P2 / P) / Steps;
    const double NR = Gas.Moles * BenchGasConstant;
    for (int I = 0; I < Steps; ++I) {
        // Cp is taken at the step's middle temperature. With constant cp = 3.5 R the result is
        // exact: 300 K compressed 16 times gives 300 x 16^(2/7), about 662 K.
        const double Half = T * std::exp(NR / Gas.Cp(T) * Step / 2);
        T *= std::exp(NR / Gas.Cp(Half) * Step);
    }
    return T;
}
