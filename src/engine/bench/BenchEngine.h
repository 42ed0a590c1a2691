#pragma once

// The test bench: one cylinder of the program's geometry held at a set speed by a dynamometer
// that measures its torque. It steps by crank angle (BenchModel::StepDegrees), from top dead
// centre at the start of intake (0 degrees) to the end of exhaust (720); firing top dead centre
// is at 360. A single zone of gas: intake at the intake pressure, the valves at the dead
// centres, a closed compression and expansion with the burn and the wall heat, blowdown to the
// exhaust pressure as the exhaust valve opens, the exhaust at that pressure [H, sec. 5.4].
// Doubles throughout (SI units); no Qt.

#include "engine/CarbEngine.h"
#include "engine/bench/BenchGas.h"
#include "engine/bench/BenchModel.h"
#include "engine/bench/BenchOptions.h"

#include <functional>

// The controls, read at each cycle's start.
struct TBenchSettings {
    double Compression = 8; // compression ratio
    double Advance = 0;     // spark advance, crank degrees before firing top dead centre (0..60)
    double Throttle = 1;    // intake pressure in atmospheres (0.3..1), or the fuel's share
    friend bool operator==(const TBenchSettings&, const TBenchSettings&) = default;
};

inline constexpr double BenchMaxAdvance = 60;

// The program's cylinder (TCarbEngine's bore, stroke and rod) with the clearance of a ratio.
struct TBenchGeometry {
    double Bore = 0, Radius = 0, RodLength = 0, PistonArea = 0;
    double Displacement = 0, Clearance = 0; // m^3
    // Piston travel from top dead centre (m) and its derivative by the crank angle (m/rad) at
    // crank angle Degrees.
    double Travel(double Degrees) const;
    double Lever(double Degrees) const;
    double Volume(double Degrees) const { return Clearance + PistonArea * Travel(Degrees); }
    // The walls around the gas: head and crown as flat discs and the liner above the piston.
    double WallArea(double Degrees) const;
};
TBenchGeometry BenchGeometry(double Compression);

// One complete cycle's figures (J, Pa, K, degrees, fractions); works are the gas's on the
// piston, so compression work is counted positive as work done on the gas.
struct TBenchCycle {
    long long Number = 0;
    TBenchSettings Settings;
    double FuelMass = 0, FuelEnergy = 0, HeatReleased = 0;
    double CompressionWork = 0, ExpansionWork = 0;
    double GrossWork = 0;   // expansion less compression: the closed strokes' work
    double PumpingWork = 0; // intake and exhaust strokes' (negative when throttled)
    double NetWork = 0;     // the whole cycle's: gross and pumping
    double WallHeat = 0, FrictionWork = 0, BrakeWork = 0;
    double ExhaustEnergy = 0; // the fuel's energy left over: exhaust and unburned fuel
    double GrossImep = 0, Imep = 0, Pmep = 0, Fmep = 0, Bmep = 0;
    double Torque = 0, Power = 0; // N m, W: the brake work at the held speed
    double GrossIndicatedEfficiency = 0, IndicatedEfficiency = 0, BrakeEfficiency = 0;
    double Bsfc = 0;                     // g/kWh
    double Ca10 = 0, Ca50 = 0, Ca90 = 0; // degrees after firing top dead centre
    double PeakPressure = 0, PeakPressureAngle = 0;
    double PeakTemperature = 0, PeakTemperatureAngle = 0;
    double ExhaustTemperature = 0; // as the exhaust valve opens
    double ResidualFraction = 0, TrappedPressure = 0, TrappedTemperature = 0;
    double Period = 0;       // s
    double BurnDuration = 0; // degrees
};

class TBenchEngine {
public:
    explicit TBenchEngine(TBenchOptions Options = {}, TBenchSettings Settings = {});

    // Takes effect at the next cycle's start.
    void SetSettings(const TBenchSettings& Settings) { FPending = Settings; }
    const TBenchSettings& Settings() const { return FPending; }
    const TBenchOptions& Options() const { return FOptions; }

    // One crank step; a completed cycle's figures go to LastCycle and FOnCycle.
    void Step();
    // Steps to the end of the cycle in progress.
    void RunCycle();

    // The crank within its cycle (degrees, 0..720) and its stroke.
    double Angle() const { return FStep * BenchModel::StepDegrees; }
    TStroke Stroke() const;
    double Pressure() const { return FPressure; }
    double Temperature() const { return FTemperature; }
    double Volume() const { return FGeometry.Volume(Angle()); }
    double Burned() const { return FBurned; }
    // The crank's torque from the gas force over the crankcase's 1 atm: F R sin(θ+ψ)/cos ψ.
    double Torque() const;
    double Time() const { return FTime; }
    // The seconds of one crank step and of one cycle at the held speed.
    double StepTime() const;
    double CyclesPerSecond() const { return FOptions.Rpm / 120; }
    const TBenchGeometry& Geometry() const { return FGeometry; }
    long long CompletedCycles() const { return FLast.Number; }
    const TBenchCycle& LastCycle() const { return FLast; }
    // The cycle in progress so far: its works, wall heat and peaks up to the crank's angle.
    const TBenchCycle& CycleInProgress() const { return FCycle; }

    std::function<void(const TBenchEngine&)> FOnCycle;

    // The parts alone, for their checks: the burned fraction at Degrees of a burn from Spark;
    // Woschni's coefficient (W/m^2 K) at pressure P, temperature T and gas speed W (m/s).
    double WiebeFraction(double Degrees, double Spark) const;
    double WoschniCoefficient(double P, double T, double W) const;
    // Chen and Flynn's friction mean effective pressure at peak pressure PeakPressure.
    double FrictionMep(double PeakPressure) const;
    double MeanPistonSpeed() const { return 4 * FGeometry.Radius * FOptions.Rpm / 60; }

private:
    void BeginCycle();
    void IntakeStep(double V0, double V1);
    void Trap();
    void ClosedStep(double V0, double V1);
    void OpenExhaust();
    void ExhaustStep(double V0, double V1);
    void EndCycle();
    void NoteBurned(double X0, double X1, double Degrees0);
    double WallHeatRate(double V) const;
    TThermoPoly GasAt(double X) const;

    TBenchOptions FOptions;
    TBenchSettings FPending, FNow;
    TBenchGeometry FGeometry;
    int FStep = 0; // steps taken in the cycle in progress
    double FTime = 0;
    double FPressure = 0, FTemperature = 0, FBurned = 0;
    double FIntakePressure = 0, FExhaustPressure = 0, FSpark = 0, FFuelHeat = 0;
    double FResidualMoles = 0, FResidualTemperature = BenchModel::FirstResidualTemperature;
    double FFreshMoles = 0;
    TThermoPoly FUnburned, FBurnedFresh, FResidual;
    // Woschni's reference state (as the intake closes) and the compression's polytropic
    // exponent, measured at the spark, for the motored pressure.
    double FRefPressure = 0, FRefVolume = 0, FRefTemperature = 0, FPolytrope = 0;
    TBenchCycle FCycle, FLast;
};
