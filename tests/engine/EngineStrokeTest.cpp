/*
 * Exercises the stroke entries of TCarbEngine by calling SetStroke directly, with no Process call,
 * so the crank never moves and each change comes from the entry itself. State carries from one
 * entry to the next: intake sets the period and charge, power uses the period to choose its heat
 * and stores the burn energy, and exhaust compares against that stored energy. TRecordingEngine
 * logs the notifications where a test needs them.
 */
#include "EngineTestSupport.h"

namespace {

TEST(EngineStrokeTest_Construction, HasTheEngineValuesAndSendsNothing) {
    TRecordingEngine Engine;
    EXPECT_EQ(Engine.FStroke, stNone);
    EXPECT_EQ(Engine.FRadius, 0.035L);
    EXPECT_EQ(Engine.FRodLength, 0.1L);
    EXPECT_TRUE(ExtendedNear(Engine.FClearanceHeight, 0.014L));
    EXPECT_TRUE(ExtendedNear(Engine.FPistonArea, 1.0L / 56));
    EXPECT_TRUE(ExtendedNear(Engine.FClearanceVolume, 0.00025L));
    EXPECT_EQ(Engine.FHeat, 700);
    EXPECT_EQ(Engine.FOmega, 25120);
    EXPECT_EQ(Engine.FInertia, (0.035L * 0.035L) * 4.54079325L);
    EXPECT_TRUE(ExtendedNear(Engine.FFullCharge, 15.0L / 224));
    EXPECT_EQ(Engine.FPeriod, 1);
    EXPECT_EQ(Engine.FTime, 0);
    EXPECT_EQ(Engine.FCycleStartTime, 0);
    EXPECT_EQ(Engine.FAdvance, 0);
    EXPECT_EQ(Engine.FThrottle, 1);
    EXPECT_FALSE(Engine.FBlocked);
    EXPECT_EQ(Engine.FBurnEnergy, 0);
    EXPECT_EQ(Engine.FExhaustEnergy, 0);
    EXPECT_EQ(Engine.FForce, 0);
    EXPECT_TRUE(Engine.Notices.empty());
}

TEST(EngineStrokeTest_SetStroke, IntakeOnAFreshEngineTakesTheFreshCharge) {
    TRecordingEngine Engine;
    Engine.SetTemperature(450);
    Engine.SetStroke(stIntake);
    // No time has passed since the cycle start, so the period keeps its initial 1 instead of
    // becoming 0.
    EXPECT_EQ(Engine.FPeriod, 1);
    EXPECT_EQ(Engine.FCycleStartTime, 0);
    EXPECT_EQ(Engine.FTemperature, 300);
    // The energy is that of the construction amount; the new amount comes after it.
    EXPECT_EQ(Engine.FEnergy, (((1.0L / 112) * 1.5L) * 8.31L) * 300);
    // The charge is the full charge scaled by the volume at angle 0: 15/224 * 0.00025 / 0.0015 =
    // 5/448.
    EXPECT_TRUE(ExtendedNear(Engine.FMoles, 5.0L / 448));
    ASSERT_EQ(Engine.Notices.size(), 1u);
    EXPECT_EQ(Engine.Notices[0].Stroke, stIntake);
}

TEST(EngineStrokeTest_SetStroke, IntakeAfterTimeHasPassedMeasuresThePeriod) {
    TCarbEngine Engine;
    Engine.FTime = 0.0007L;
    Engine.FCycleStartTime = 0.0002L;
    Engine.SetStroke(stIntake);
    EXPECT_EQ(Engine.FPeriod, 0.0007L - 0.0002L);
    EXPECT_EQ(Engine.FCycleStartTime, 0.0007L);
}

// Entering power is not idempotent: a second call adds another 700 and notifies again, even though
// the stroke is already stPower. The period is still 1 here, so the burn factor is 1 and the crank
// speed stays put.
TEST(EngineStrokeTest_SetStroke, PowerAddsTheHeatOnEveryCall) {
    TRecordingEngine Engine;
    Engine.SetStroke(stIntake);
    const Extended Before = Engine.FEnergy;
    const Extended Omega = Engine.FOmega;
    Engine.SetStroke(stPower);
    EXPECT_EQ(Engine.FEnergy, 700 + Before);
    EXPECT_EQ(Engine.FOmega, Omega);
    // This is E = 1.5 n R T solved for T, written in the grouping that the exact comparison needs.
    EXPECT_EQ(Engine.FTemperature, (2 * Engine.FEnergy) / ((Engine.FMoles * 8.31L) * 3));
    EXPECT_EQ(Engine.FBurnEnergy, Engine.FEnergy);
    Engine.SetStroke(stPower);
    EXPECT_EQ(Engine.FEnergy, 700 + (700 + Before));
    EXPECT_EQ(Engine.Notices.size(), 3u);
}

// Factor is the expected multiplier on the heat of 700; a negative one removes energy.
struct TBurnCase {
    Extended Period;
    Extended Throttle;
    Extended Factor;
};

TEST(EngineStrokeTest_SetStroke, ShortPeriodsTakeHeatOutAndSlowTheCrank) {
    const TBurnCase Cases[] = {
        {1, 1, 1},
        {0.00020000000001L, 1, 1},
        {0.0002L, 1, -0.2L},
        {0.0002L, 0.5L, -0.2L},
        {0.0001L, 0.3L, -0.2L},
    };
    for (const auto& Case : Cases) {
        TCarbEngine Engine;
        Engine.FPeriod = Case.Period;
        Engine.FThrottle = Case.Throttle;
        EXPECT_EQ(Engine.GetBurnFactor(), Case.Factor);
        const Extended Before = Engine.FEnergy;
        Engine.SetStroke(stPower);
        EXPECT_EQ(Engine.FEnergy, (Case.Factor * 700) * Case.Throttle + Before);
        EXPECT_EQ(Engine.FOmega, Case.Factor < 0 ? 25120 * 0.8L : 25120);
    }
    TCarbEngine Engine;
    Engine.FPeriod = 0.0002L;
    const Extended Before = Engine.FEnergy;
    Engine.SetStroke(stPower);
    EXPECT_TRUE(ExtendedNear(Engine.FEnergy, Before - 140));
}

TEST(EngineStrokeTest_SetStroke, ExhaustRightAfterPowerGivesZeroEfficiency) {
    TCarbEngine Engine;
    Engine.SetStroke(stIntake);
    Engine.SetStroke(stPower);
    Engine.SetStroke(stExhaust);
    // With no motion between the two entries the gas has done no work, so the exhaust energy
    // equals the burn energy and the efficiency is exactly 0.
    EXPECT_EQ(Engine.FExhaustEnergy, Engine.FBurnEnergy);
    EXPECT_EQ(Engine.FEfficiency, 0);
}

TEST(EngineStrokeTest_SetStroke, NotifiesOnEveryCallWithTheNewStroke) {
    TRecordingEngine Engine;
    Engine.FBurnEnergy = 700; // the exhaust entry divides by it
    // The repeated stCompression and the stNone show that a notification does not depend on the
    // stroke changing or on a real stroke being entered.
    for (TStroke Stroke : {stCompression, stCompression, stNone, stExhaust, stIntake}) {
        Engine.SetStroke(Stroke);
    }
    ASSERT_EQ(Engine.Notices.size(), 5u);
    const TStroke Expected[] = {stCompression, stCompression, stNone, stExhaust, stIntake};
    for (std::size_t I = 0; I < 5; ++I) {
        EXPECT_EQ(Engine.Notices[I].Stroke, Expected[I]);
    }
}

TEST(EngineStrokeTest_SetAdvance, AcceptsZeroToOneInclusiveAndIgnoresTheRest) {
    TCarbEngine Engine;
    Engine.SetAdvance(1);
    EXPECT_EQ(Engine.GetAdvance(), 1);
    // Starting from 0.3 tells ignoring apart from clamping, which would leave 0 or 1 after a bad
    // value.
    Engine.SetAdvance(0.3L);
    for (Extended Bad : {-0.1L, 1.1L, -0.0000001L, 1.0000000001L}) {
        Engine.SetAdvance(Bad);
        EXPECT_EQ(Engine.GetAdvance(), 0.3L);
    }
    Engine.SetAdvance(0);
    EXPECT_EQ(Engine.GetAdvance(), 0);
}

} // namespace
