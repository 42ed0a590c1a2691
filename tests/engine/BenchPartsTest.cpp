// Each part of the test bench alone, the others off, against its own formula.
#include "engine/bench/BenchRun.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

using namespace BenchModel;

TBenchOptions Only(bool TBenchOptions::*Part, double Rpm = 3000) {
    TBenchOptions Options = BenchWithoutParts(Rpm);
    Options.*Part = true;
    return Options;
}

// Steps Engine until its crank stands at Degrees within the cycle in progress.
void StepTo(TBenchEngine& Engine, double Degrees) {
    while (Engine.Angle() != Degrees) {
        Engine.Step();
    }
}

TEST(BenchParts, TheBurnFollowsWiebesFunction) {
    for (const double Duration : {30.0, 50.0, 70.0}) {
        TBenchOptions Options = Only(&TBenchOptions::WiebeBurn);
        Options.BurnDuration = Duration;
        const double Spark = 360 - 20;
        TBenchEngine Engine(Options, {8, 20, 1});
        for (const double At : {340.0, 345.0, 360.0, 372.5, 390.0, 420.0}) {
            StepTo(Engine, At);
            const double Y = (At - Spark) / Duration;
            const double Expected = 1 - std::exp(-5 * Y * Y * Y);
            EXPECT_NEAR(Engine.Burned(), Expected, 1e-12) << Duration << " at " << At;
        }
        Engine.RunCycle();
        // 50 % burned where 5 y^3 = ln 2, from the steps' linear interpolation.
        const double Ca50 = Spark + Duration * std::cbrt(std::log(2.0) / 5) - 360;
        EXPECT_NEAR(Engine.LastCycle().Ca50, Ca50, 0.01) << Duration;
    }
}

TEST(BenchParts, WithoutWiebeTheChargeBurnsAtTheSpark) {
    TBenchEngine Engine(BenchWithoutParts(), {8, 10, 1});
    StepTo(Engine, 350);
    EXPECT_EQ(Engine.Burned(), 0);
    Engine.Step();
    EXPECT_EQ(Engine.Burned(), 1);
    Engine.RunCycle();
    EXPECT_EQ(Engine.LastCycle().Ca10, -10);
    EXPECT_EQ(Engine.LastCycle().Ca90, -10);
}

TEST(BenchParts, WoschnisCoefficientAtAGivenState) {
    const TBenchEngine Engine;
    const double Bore = Engine.Geometry().Bore;
    const struct {
        double P, T, W;
    } States[] = {{1e5, 300, 16}, {20e5, 700, 16}, {50e5, 2500, 45}, {5e5, 1500, 20}};
    for (const auto& S : States) {
        // h = 3.26 B^-0.2 p^0.8 T^-0.55 w^0.8, p in kPa.
        const double Expected = 3.26 * std::pow(Bore, -0.2) * std::pow(S.P / 1000, 0.8) *
                                std::pow(S.T, -0.55) * std::pow(S.W, 0.8);
        EXPECT_NEAR(Engine.WoschniCoefficient(S.P, S.T, S.W), Expected, 1e-9 * Expected);
    }
}

TEST(BenchParts, TheWallHeatOfAStepIsWoschnisAtItsState) {
    // Before the spark the gas speed is C1 times the mean piston speed alone.
    TBenchEngine Engine(Only(&TBenchOptions::WallHeat), {8, 0, 1});
    StepTo(Engine, 330);
    const double P = Engine.Pressure(), T = Engine.Temperature();
    const double Before = Engine.CycleInProgress().WallHeat;
    Engine.Step();
    const double H = Engine.WoschniCoefficient(P, T, 2.28 * Engine.MeanPistonSpeed());
    const double Expected = H * Engine.Geometry().WallArea(330) * (T - 425) * Engine.StepTime();
    EXPECT_NEAR(Engine.CycleInProgress().WallHeat - Before, Expected, 1e-9 * Expected);
    // Warmer than the walls once compressed: the gas loses heat.
    EXPECT_GT(Expected, 0);
}

TEST(BenchParts, PumpingIsTheThrottlesPressureDropOverTheDisplacement) {
    for (const double Throttle : {0.3, 0.4, 0.7, 1.0}) {
        const TBenchRun Run = RunBenchToRepeat(Only(&TBenchOptions::Throttle), {8, 20, Throttle});
        const double Vd = TBenchEngine().Geometry().Displacement;
        const double Expected = -(1.05 - Throttle) * Atmosphere * Vd;
        EXPECT_NEAR(Run.Cycle.PumpingWork, Expected, 0.02 * std::fabs(Expected)) << Throttle;
        EXPECT_NEAR(Run.Cycle.Pmep, Expected / Vd, 0.02 * std::fabs(Expected / Vd)) << Throttle;
    }
}

TEST(BenchParts, FrictionFollowsChenAndFlynnsLaw) {
    for (const double Rpm : {1000.0, 3000.0, 6000.0}) {
        const TBenchRun Run = RunBenchToRepeat(Only(&TBenchOptions::Friction, Rpm), {8, 20, 1});
        const double Speed = 4 * 0.035 * Rpm / 60; // the program's 70 mm stroke
        const double Expected = 0.137e5 + Run.Cycle.PeakPressure / 200 + 0.162e5 * Speed;
        EXPECT_NEAR(Run.Cycle.Fmep, Expected, 1e-9 * Expected) << Rpm;
        const double Vd = TBenchEngine().Geometry().Displacement;
        EXPECT_NEAR(Run.Cycle.BrakeWork, Run.Cycle.NetWork - Expected * Vd,
                    1e-9 * Run.Cycle.NetWork);
    }
}

TEST(BenchParts, TheSpecificHeatsAreTheTablesOnes) {
    // cp in J/(mol K) from the JANAF tables, which the NASA polynomials fit.
    const struct {
        TBenchSpecies Species;
        double T, Cp;
    } Cases[] = {{bsN2, 300, 29.12},   {bsN2, 2000, 36.00},  {bsO2, 1000, 34.87},
                 {bsCO2, 1000, 54.31}, {bsH2O, 1000, 41.27}, {bsH2O, 2500, 54.74}};
    for (const auto& Case : Cases) {
        std::array<double, bsCount> Moles{};
        Moles[Case.Species] = 1;
        const TThermoPoly Gas = TThermoPoly::Mixture(Moles, true);
        EXPECT_NEAR(Gas.Cp(Case.T), Case.Cp, 0.005 * Case.Cp) << Case.Species << " " << Case.T;
        EXPECT_NEAR(Gas.Enthalpy(BenchReferenceT), 0, 1e-9);
    }
    // The air-standard gas: cp = 3.5 R at every temperature.
    const TThermoPoly Air = TThermoPoly::Mixture(ReactantsPerFuel, false);
    EXPECT_NEAR(Air.Cp(2000) / Air.Moles, 3.5 * BenchGasConstant, 1e-9);
}

TEST(BenchParts, EveryPartOffIsTheAirStandardOttoCycle) {
    for (const double Ratio : {6.0, 8.0, 10.0}) {
        const TBenchRun Run = RunBenchToRepeat(BenchWithoutParts(), {Ratio, 0, 1});
        // Otto's 1 - r^-0.4, and a little more: the burned gas has 64 moles where the unburned
        // had 60.5, which raises the pressure of the same energy by (64 - 60.5) R 298 K / V.
        const double Otto = 1 - std::pow(Ratio, -0.4);
        EXPECT_GT(Run.Cycle.IndicatedEfficiency, Otto) << Ratio;
        EXPECT_LT(Run.Cycle.IndicatedEfficiency, Otto + 0.003) << Ratio;
        EXPECT_NEAR(Run.Cycle.PumpingWork, 0, 1e-9);
        EXPECT_EQ(Run.Cycle.WallHeat, 0);
        EXPECT_EQ(Run.Cycle.FrictionWork, 0);
        EXPECT_EQ(Run.Cycles, 2); // nothing of a cycle carries over to the next
    }
}

TEST(BenchParts, TheCranksTorqueIntegratesToTheCyclesWork) {
    // T = F R sin(θ + ψ) / cos ψ is dW/dθ: its integral over the cycle is the loop's work.
    TBenchEngine Engine(TBenchOptions{}, {8, 20, 1});
    for (int Cycle = 0; Cycle < 6; ++Cycle) {
        Engine.RunCycle();
    }
    double Work = 0, Previous = Engine.Torque();
    const double Step = StepDegrees * std::numbers::pi / 180;
    for (int I = 0; I < StepsPerCycle; ++I) {
        Engine.Step();
        Work += (Previous + Engine.Torque()) / 2 * Step;
        Previous = Engine.Torque();
    }
    EXPECT_NEAR(Work, Engine.LastCycle().NetWork, 0.01 * Engine.LastCycle().NetWork);
    const TBenchGeometry& G = Engine.Geometry();
    for (const double At : {10.0, 80.0, 200.0, 300.0, 400.0, 700.0}) {
        const double Derivative =
            (G.Travel(At + 1e-4) - G.Travel(At - 1e-4)) / (2e-4 * std::numbers::pi / 180);
        EXPECT_NEAR(G.Lever(At), Derivative, 1e-7) << At;
    }
}

TEST(BenchParts, TheBalanceSplitsTheFuelsEnergy) {
    const TBenchRun Run = RunBenchToRepeat(TBenchOptions{}, {8, 20, 0.5});
    const TBenchCycle& C = Run.Cycle;
    EXPECT_NEAR(C.BrakeWork + C.FrictionWork - C.PumpingWork + C.WallHeat + C.ExhaustEnergy,
                C.FuelEnergy, 1e-9 * C.FuelEnergy);
    EXPECT_LE(Run.Cycles, 10);
    EXPECT_NEAR(C.HeatReleased, 0.965 * C.FuelEnergy, 0.01 * C.FuelEnergy);
}

} // namespace
