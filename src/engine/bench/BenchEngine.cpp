/*
 * Simulates a four-stroke cycle in fixed crank-angle steps, with optional residual gas, gradual
 * burn, wall heat, throttling and friction. BeginCycle fixes the charge and the settings, Step
 * advances through intake, closed and exhaust phases, and EndCycle turns the summed work and heat
 * into the cycle's results. Trap and OpenExhaust set the gas state where one phase hands over to
 * the next. The gas temperature at the end of the exhaust passes into the next cycle as its
 * residual temperature, so successive cycles are coupled.
 */
#include "engine/bench/BenchEngine.h"

#include "engine/bench/BenchModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace BenchModel;

namespace {

constexpr double R = BenchGasConstant;
constexpr double DegToRad = std::numbers::pi / 180;
constexpr double FiringTdc = 360;
constexpr int IntakeClose = 360;  // steps: bottom dead centre, 180 degrees
constexpr int ExhaustOpen = 1080; // 540 degrees
// Moles of air and of reactants per mole of fuel in the stoichiometric mixture.
constexpr double AirPerFuel = 12.5 * 4.76;
// Dividing residual moles by this gives the fuel whose products they are: 0.0064 mol of residual
// corresponds to 0.0001 mol of fuel.
constexpr double ProductMolesPerFuel = 64;

std::array<double, bsCount> Scaled(const std::array<double, bsCount>& PerFuel, double Fuel) {
    std::array<double, bsCount> Result{};
    for (int S = 0; S < bsCount; ++S) {
        Result[S] = PerFuel[S] * Fuel;
    }
    return Result;
}

} // namespace

// Zero at top dead centre and 2R at 180 degrees; the root needs Radius below RodLength.
double TBenchGeometry::Travel(double Degrees) const {
    const double Theta = Degrees * DegToRad;
    const double S = Radius * std::sin(Theta);
    return Radius * (1 - std::cos(Theta)) + RodLength - std::sqrt(RodLength * RodLength - S * S);
}

double TBenchGeometry::Lever(double Degrees) const {
    // ds/dθ = R sin(θ + ψ) / cos ψ with sin ψ = (R / L) sin θ.
    const double Theta = Degrees * DegToRad;
    // At 90 degrees sin(θ + ψ) equals cos ψ, so the lever is exactly R; at both dead centres it
    // vanishes.
    const double Psi = std::asin(Radius / RodLength * std::sin(Theta));
    return Radius * std::sin(Theta + Psi) / std::cos(Psi);
}

double TBenchGeometry::WallArea(double Degrees) const {
    // Two flat discs, each of the piston's area, plus the cylinder wall uncovered at this angle;
    // Clearance / PistonArea is the height left at top dead centre.
    return 2 * PistonArea + std::numbers::pi * Bore * (Clearance / PistonArea + Travel(Degrees));
}

TBenchGeometry BenchGeometry(double Compression) {
    // The program's cylinder at its own ratio: bore, stroke and rod, read once.
    static const TBenchGeometry Program = [] {
        const TCarbEngine Engine;
        TBenchGeometry G;
        G.Radius = static_cast<double>(Engine.FRadius);
        G.RodLength = static_cast<double>(Engine.FRodLength);
        G.PistonArea = static_cast<double>(Engine.FPistonArea);
        G.Bore = std::sqrt(4 * G.PistonArea / std::numbers::pi);
        G.Displacement = G.PistonArea * 2 * G.Radius;
        return G;
    }();
    TBenchGeometry G = Program;
    // Follows from ratio = (clearance + displacement) / clearance: ratio 6 leaves a fifth of the
    // displacement. Compression must be above 1.
    G.Clearance = G.Displacement / (Compression - 1);
    return G;
}

TBenchEngine::TBenchEngine(TBenchOptions Options, TBenchSettings Settings)
    : FOptions(Options)
    , FPending(Settings)
    , FNow(Settings)
    , FGeometry(BenchGeometry(Settings.Compression)) {
    BeginCycle();
}

TStroke TBenchEngine::Stroke() const {
    return FStep < IntakeClose   ? stIntake
           : FStep < 720         ? stCompression
           : FStep < ExhaustOpen ? stPower
                                 : stExhaust;
}

// One rpm is 6 degrees per second, so at 3000 rpm a half-degree step lasts about 28 microseconds.
double TBenchEngine::StepTime() const { return StepDegrees / (6 * FOptions.Rpm); }

double TBenchEngine::Torque() const {
    return (FPressure - Atmosphere) * FGeometry.PistonArea * FGeometry.Lever(Angle());
}

double TBenchEngine::WiebeFraction(double Degrees, double Spark) const {
    // Returning here also keeps a negative base out of the power below.
    if (Degrees <= Spark) {
        return 0;
    }
    if (!FOptions.WiebeBurn) {
        return 1;
    }
    const double Y = (Degrees - Spark) / FOptions.BurnDuration;
    // Approaches 1 without a cut-off: at the end of BurnDuration Y is 1 and the fraction is 1 -
    // exp(-WiebeA), and it goes on rising afterwards.
    return 1 - std::exp(-WiebeA * std::pow(Y, WiebeM + 1));
}

double TBenchEngine::WoschniCoefficient(double P, double T, double W) const {
    return WoschniFactor * std::pow(FGeometry.Bore, -0.2) * std::pow(P / 1000 * W, 0.8) *
           std::pow(T, -0.55);
}

double TBenchEngine::FrictionMep(double PeakPressure) const {
    return FrictionConstant + FrictionPeakShare * PeakPressure +
           FrictionSpeedFactor * MeanPistonSpeed();
}

TThermoPoly TBenchEngine::GasAt(double X) const {
    // Only the fresh charge changes composition with X; the residual is already burnt and is added
    // whole.
    TThermoPoly Gas = TThermoPoly::Blend(FUnburned, FBurnedFresh, X);
    Gas += FResidual;
    return Gas;
}

void TBenchEngine::BeginCycle() {
    // Pending settings are taken over only here, so one cycle runs on one set of settings from
    // start to end.
    FNow = FPending;
    FGeometry = BenchGeometry(FNow.Compression);
    FSpark = FiringTdc - FNow.Advance;
    FIntakePressure = FOptions.Throttle ? FNow.Throttle * Atmosphere : Atmosphere;
    FExhaustPressure = FOptions.Throttle ? ExhaustPressure : Atmosphere;
    // Ideal-gas moles filling the clearance volume at exhaust pressure and at the temperature the
    // previous cycle left.
    FResidualMoles =
        FOptions.Residual ? FExhaustPressure * FGeometry.Clearance / (R * FResidualTemperature) : 0;
    // Without a residual the fresh charge fills the whole cylinder, clearance included.
    const double FreshVolume = FOptions.Residual ? VolumetricEfficiency * FGeometry.Displacement
                                                 : FGeometry.Clearance + FGeometry.Displacement;
    const double Air = FIntakePressure * FreshVolume / (R * IntakeTemperature);
    const double Fuel = Air / AirPerFuel;
    FFreshMoles = Air + Fuel;
    FUnburned = TThermoPoly::Mixture(Scaled(ReactantsPerFuel, Fuel), FOptions.RealGas);
    FBurnedFresh = TThermoPoly::Mixture(Scaled(ProductsPerFuel, Fuel), FOptions.RealGas);
    FResidual = TThermoPoly::Mixture(Scaled(ProductsPerFuel, FResidualMoles / ProductMolesPerFuel),
                                     FOptions.RealGas);
    FCycle = TBenchCycle{};
    FCycle.Number = FLast.Number + 1;
    FCycle.Settings = FNow;
    FCycle.BurnDuration = FOptions.BurnDuration;
    // Without the intake throttle, «Г» scales the fuel of the full charge, as in the other models.
    FCycle.FuelMass = Fuel * BenchMolarMass[bsFuel] * (FOptions.Throttle ? 1 : FNow.Throttle);
    FCycle.FuelEnergy = FCycle.FuelMass * FuelHeatingValue;
    // The loss reduces only the heat released; FuelEnergy keeps the full value, against which the
    // efficiencies are measured.
    FFuelHeat = FCycle.FuelEnergy * (FOptions.CombustionLoss ? CombustionEfficiency : 1);
    // An angle stays NaN if the burn never passes its fraction before the exhaust opens.
    FCycle.Ca10 = FCycle.Ca50 = FCycle.Ca90 = std::nan("");
    FBurned = 0;
    FPressure = FExhaustPressure;
    FTemperature = FOptions.Residual ? FResidualTemperature : IntakeTemperature;
}

void TBenchEngine::Step() {
    const double V0 = FGeometry.Volume(Angle());
    const double V1 = FGeometry.Volume(Angle() + StepDegrees);
    if (FStep < IntakeClose) {
        IntakeStep(V0, V1);
    } else if (FStep < ExhaustOpen) {
        ClosedStep(V0, V1);
    } else {
        ExhaustStep(V0, V1);
    }
    // The angle advances before the handovers below, so Trap sees the volume at bottom dead
    // centre. Each equality holds at one step per cycle, so each handover runs once.
    ++FStep;
    FTime += StepTime();
    if (FStep == IntakeClose) {
        Trap();
    } else if (FStep == ExhaustOpen) {
        OpenExhaust();
    } else if (FStep == StepsPerCycle) {
        EndCycle();
    }
}

void TBenchEngine::RunCycle() {
    // Called in mid-cycle, this finishes the cycle under way rather than running a full one.
    const long long Number = FLast.Number;
    while (FLast.Number == Number) {
        Step();
    }
}

void TBenchEngine::IntakeStep(double V0, double V1) {
    FCycle.PumpingWork += FIntakePressure * (V1 - V0);
    // What the cylinder shows while it fills: the intake pressure, and the residual and the
    // share of the fresh charge in so far mixed by their moles.
    const double Share = (V1 - FGeometry.Clearance) / FGeometry.Displacement;
    // The cap keeps rounding at bottom dead centre from showing more than the full charge.
    const double Fresh = FFreshMoles * std::min(1.0, Share);
    FPressure = FIntakePressure;
    FTemperature = (FResidualMoles * FResidualTemperature + Fresh * IntakeTemperature) /
                   (FResidualMoles + Fresh);
}

void TBenchEngine::Trap() {
    // The fresh charge at the intake temperature mixes at constant pressure with the residual.
    TThermoPoly Charge = FUnburned;
    Charge += FResidual;
    // Enthalpy is conserved in the mixing: Charge gets the temperature at which its enthalpy
    // equals the sum of the two parts.
    const double H =
        FUnburned.Enthalpy(IntakeTemperature) + FResidual.Enthalpy(FResidualTemperature);
    const double V = FGeometry.Volume(Angle());
    FTemperature = TemperatureOfEnthalpy(Charge, H, IntakeTemperature);
    FPressure = Charge.Moles * R * FTemperature / V;
    // This state is the reference for the motored pressure in WallHeatRate; a zero FPolytrope
    // marks that the spark has not been reached.
    FRefPressure = FPressure;
    FRefVolume = V;
    FRefTemperature = FTemperature;
    FPolytrope = 0;
    FCycle.TrappedPressure = FPressure;
    FCycle.TrappedTemperature = FTemperature;
    FCycle.ResidualFraction = FResidualMoles / Charge.Moles;
}

double TBenchEngine::WallHeatRate(double V) const {
    if (!FOptions.WallHeat) {
        return 0;
    }
    double W = WoschniC1 * MeanPistonSpeed();
    // After the spark, the pressure rise over the motored curve adds to the gas speed. The maximum
    // with 0 keeps W from falling below its piston-speed part.
    if (FPolytrope > 0) {
        const double Motored = FRefPressure * std::pow(FRefVolume / V, FPolytrope);
        W += WoschniC2 * FGeometry.Displacement * FRefTemperature / (FRefPressure * FRefVolume) *
             std::max(0.0, FPressure - Motored);
    }
    // Negative when the gas is colder than the wall; ClosedStep subtracts it, so the gas then
    // gains heat.
    return WoschniCoefficient(FPressure, FTemperature, W) * FGeometry.WallArea(Angle()) *
           (FTemperature - WallTemperature);
}

void TBenchEngine::ClosedStep(double V0, double V1) {
    const double Degrees0 = Angle(), Degrees1 = Degrees0 + StepDegrees;
    if (FPolytrope == 0 && Degrees0 >= FSpark) {
        // Fits the compression so far to p V^n = const, once per cycle: 16 times the pressure at
        // an eighth of the volume gives n = ln 16 / ln 8 = 1.33.
        FPolytrope = std::log(FPressure / FRefPressure) / std::log(FRefVolume / V0);
    }
    // A burn at once with the spark at 340 falls wholly into the step from 340 to 340.5, since the
    // fraction is still 0 at the spark itself.
    const double X0 = FBurned, X1 = WiebeFraction(Degrees1, FSpark);
    const TThermoPoly Gas0 = GasAt(X0), Gas1 = GasAt(X1);
    const double Wall = WallHeatRate(V0) * StepTime();
    const double DV = V1 - V0;
    // U1(T1) + (n1 R T1 / V1) dV/2 = U0(T0) + heat - wall - p0 dV/2, by Newton from T0.
    const double Rhs =
        Gas0.Energy(FTemperature) + FFuelHeat * (X1 - X0) - Wall - FPressure * DV / 2;
    // The end pressure depends on the unknown T1, so its half of the work stands on the left as
    // Half * T1; in compression Half is negative.
    const double Half = Gas1.Moles * R * DV / (2 * V1);
    double T = FTemperature;
    // T takes each correction before the test, so the last one counts too; after 30 rounds the
    // latest T is used.
    for (int I = 0; I < 30; ++I) {
        const double Change = (Rhs - Gas1.Energy(T) - Half * T) / (Gas1.Cv(T) + Half);
        T += Change;
        if (std::fabs(Change) < 1e-9 * T) {
            break;
        }
    }
    const double P1 = Gas1.Moles * R * T / V1;
    // The same mean pressure as in the energy balance, so work, heat and energy change agree.
    // Compression work is booked as positive work put in, and the step ending at 360 still belongs
    // to it.
    const double Work = (FPressure + P1) / 2 * DV;
    (Degrees1 <= FiringTdc ? FCycle.CompressionWork : FCycle.ExpansionWork) +=
        Degrees1 <= FiringTdc ? -Work : Work;
    FCycle.WallHeat += Wall;
    // X1 becomes the next step's X0, so these shares add up to FFuelHeat times the final burnt
    // fraction.
    FCycle.HeatReleased += FFuelHeat * (X1 - X0);
    NoteBurned(X0, X1, Degrees0);
    FPressure = P1;
    FTemperature = T;
    FBurned = X1;
    if (P1 > FCycle.PeakPressure) {
        FCycle.PeakPressure = P1;
        FCycle.PeakPressureAngle = Degrees1 - FiringTdc;
    }
    if (T > FCycle.PeakTemperature) {
        FCycle.PeakTemperature = T;
        FCycle.PeakTemperatureAngle = Degrees1 - FiringTdc;
    }
}

void TBenchEngine::NoteBurned(double X0, double X1, double Degrees0) {
    double* Angles[] = {&FCycle.Ca10, &FCycle.Ca50, &FCycle.Ca90};
    const double Fractions[] = {0.1, 0.5, 0.9};
    for (int I = 0; I < 3; ++I) {
        // The half-open test lets a rising fraction match once. From 0.08 to 0.12 in the step
        // starting at 350, 0.1 lies halfway, at 350.25, and Ca10 becomes -9.75.
        if (X0 < Fractions[I] && X1 >= Fractions[I]) {
            // A burn at once passes every fraction at the spark itself.
            const double At = FOptions.WiebeBurn
                                  ? Degrees0 + StepDegrees * (Fractions[I] - X0) / (X1 - X0)
                                  : FSpark;
            *Angles[I] = At - FiringTdc;
        }
    }
}

void TBenchEngine::OpenExhaust() {
    // Recorded before the blowdown lowers the temperature.
    FCycle.ExhaustTemperature = FTemperature;
    // Blowdown: the gas left in the cylinder expands isentropically to the exhaust pressure
    // and stays at that temperature through the exhaust stroke; it is the next residual.
    FTemperature = IsentropicTemperature(GasAt(FBurned), FTemperature, FPressure, FExhaustPressure);
    // Has to follow the expansion, which starts from the old pressure.
    FPressure = FExhaustPressure;
}

void TBenchEngine::ExhaustStep(double V0, double V1) {
    // The volume shrinks, so this is negative. Over a cycle PumpingWork comes to intake minus
    // exhaust pressure times the displacement, which is zero without the throttle option.
    FCycle.PumpingWork += FExhaustPressure * (V1 - V0);
}

void TBenchEngine::EndCycle() {
    TBenchCycle& C = FCycle;
    const double Vd = FGeometry.Displacement;
    C.GrossWork = C.ExpansionWork - C.CompressionWork;
    C.NetWork = C.GrossWork + C.PumpingWork;
    C.Fmep = FOptions.Friction ? FrictionMep(C.PeakPressure) : 0;
    C.FrictionWork = C.Fmep * Vd;
    C.BrakeWork = C.NetWork - C.FrictionWork;
    // The remainder of the fuel's energy, so it also holds whatever the combustion loss left
    // unreleased.
    C.ExhaustEnergy = C.FuelEnergy - C.GrossWork - C.WallHeat;
    C.GrossImep = C.GrossWork / Vd;
    C.Imep = C.NetWork / Vd;
    C.Pmep = C.PumpingWork / Vd;
    C.Bmep = C.BrakeWork / Vd;
    // A cycle takes two turns, 4 pi radians, hence also the 120 / Rpm seconds of its period.
    C.Torque = C.BrakeWork / (4 * std::numbers::pi);
    C.Period = 120 / FOptions.Rpm;
    C.Power = C.BrakeWork / C.Period;
    C.GrossIndicatedEfficiency = C.GrossWork / C.FuelEnergy;
    C.IndicatedEfficiency = C.NetWork / C.FuelEnergy;
    C.BrakeEfficiency = C.BrakeWork / C.FuelEnergy;
    // Grams per kilowatt-hour: 0.03 g of fuel for 360 J, which is 0.0001 kWh, gives 300.
    C.Bsfc = C.FuelMass * 1000 / (C.BrakeWork / 3.6e6);
    // Must precede BeginCycle, which sizes the next residual from it and overwrites FTemperature.
    FResidualTemperature = FTemperature;
    // C refers to FCycle, which BeginCycle clears, so the results are copied out first; the next
    // cycle's number also comes from FLast.
    FLast = C;
    FStep = 0;
    BeginCycle();
    // Called last, when FLast holds the finished cycle and the next has begun; a change to
    // FPending made in the handler waits until that next cycle ends.
    if (FOnCycle) {
        FOnCycle(*this);
    }
}
