/*
 * Checks a simulated four-stroke engine over whole cycles and single steps: when each stroke
 * begins, how gas energy and crank speed change, and how a run ends. A test either calls Start,
 * which makes one cycle of Process calls and leaves the engine blocked, or enters intake with
 * SetStroke and steps by hand to read fields between steps. Process can change the stroke and
 * notify the handler midway, so tests save the values they need before calling it. Several
 * comparisons are exact, so rounding and the order of arithmetic matter.
 */
#include "EngineTestSupport.h"

#include "engine/EfficiencySweep.h"
#include "runtime/FloatFaults.h"

#include <cstring>

namespace {

TEST(EngineCycleTest_Start, RunsOneCycleOfAFreshEngine) {
    TRecordingEngine Engine;
    ASSERT_TRUE(Engine.Start());
    EXPECT_EQ(Engine.Calls, 1001);
    EXPECT_EQ(Engine.CallOf(stIntake), 0); // the entry of Start itself
    EXPECT_EQ(Engine.CallOf(stCompression), 252);
    EXPECT_EQ(Engine.CallOf(stPower), 502);
    EXPECT_EQ(Engine.CallOf(stExhaust), 752);
    // One notice for each of the four strokes, plus the intake entry that closes the cycle.
    ASSERT_EQ(Engine.Notices.size(), 5u);
    EXPECT_EQ(Engine.Notices.back().Stroke, stIntake);
    EXPECT_EQ(Engine.Notices.back().Call, 1001);
    EXPECT_EQ(Engine.FStroke, stIntake);
    EXPECT_TRUE(Engine.FBlocked);
    EXPECT_EQ(Round(Engine.FEfficiency * 100), 70);
    // Call 1001 enters intake before its own step advances the time, so the period holds 1000
    // steps. They are added one by one because the comparison is exact, and 1000 * StepLength
    // could round differently.
    Extended Sum = 0;
    for (int I = 0; I < 1000; ++I) {
        Sum += TCarbEngine::StepLength;
    }
    EXPECT_EQ(Engine.FPeriod, Sum);
    EXPECT_GT(Engine.FOmega, 25120); // it ends slightly faster than it began
}

TEST(EngineCycleTest_Start, IgnitionAddsTheHeatAndTheCrankSlowsBeforeIt) {
    TCarbEngine Engine;
    Extended EnergyAtIgnition = 0;
    Extended OmegaAtIgnition = 0;
    Extended EnergyBeforeIgnition = 0;
    Extended LastEnergy = 0;
    // The handler runs inside Process, after the entry action has added the heat but before the
    // integrator moves the crank. LastEnergy therefore still holds the energy from just before
    // this call, and the difference is exactly the 700 added.
    Engine.SetOnStroke([&](TCarbEngine& Sender) {
        if (Sender.FStroke == stPower) {
            EnergyAtIgnition = Sender.FEnergy;
            OmegaAtIgnition = Sender.FOmega;
            EnergyBeforeIgnition = LastEnergy;
        }
    });
    // Step by hand so that the energy before the entry can be read.
    Engine.SetStroke(stIntake);
    while (Engine.FStroke != stPower) {
        LastEnergy = Engine.FEnergy;
        Engine.Process(TCarbEngine::StepLength);
    }
    EXPECT_EQ(EnergyAtIgnition, 700 + EnergyBeforeIgnition);
    EXPECT_LT(OmegaAtIgnition, 25120);
}

// Values[I] is the expected rounded result of sweep point I.
struct TSweepCase {
    TSweepKind Kind;
    std::vector<std::int64_t> Values;
};

TEST(EngineCycleTest_Sweeps, ReproduceThePublishedTables) {
    const TSweepCase Cases[] = {
        {TSweepKind::Compression, {52, 61, 66, 70, 73, 75, 77, 79}},
        {TSweepKind::Advance, {70, 61, 53, 45, 38, 32, 25, 19, 13, 8, 2}},
    };
    for (const auto& Case : Cases) {
        // Stops the test on a length mismatch, since the loop below indexes Values by the sweep's
        // own point count.
        ASSERT_EQ(SweepPointCount(Case.Kind), static_cast<int>(Case.Values.size()));
        for (int I = 0; I < SweepPointCount(Case.Kind); ++I) {
            // Each point needs a fresh engine: a finished run leaves its engine blocked, and
            // another Start would raise.
            TRecordingEngine Engine;
            const TSweepPoint Point = RunSweepPoint(Case.Kind, I, Engine);
            EXPECT_TRUE(Point.Started);
            EXPECT_EQ(Point.Value, Case.Values[static_cast<std::size_t>(I)]) << Point.Label;
            EXPECT_EQ(Point.X, I);
            // Advancing the ignition may lengthen the cycle by up to three calls, while the
            // compression ratio leaves it at 1001.
            EXPECT_GE(Engine.Calls, 1001);
            EXPECT_LE(Engine.Calls, 1004);
            if (Case.Kind == TSweepKind::Compression) {
                EXPECT_EQ(Point.Label, std::to_string(I + 3));
                EXPECT_EQ(Engine.FCompression, I + 3);
                EXPECT_EQ(Engine.Calls, 1001);
            } else {
                EXPECT_EQ(Point.Label, std::to_string(I * 10) + "%");
                EXPECT_EQ(Engine.GetAdvance(), I * 0.1L);
            }
        }
    }
}

TEST(EngineCycleTest_Sweeps, TheLastAdvanceIsExactlyOne) {
    TCarbEngine Engine;
    RunSweepPoint(TSweepKind::Advance, 10, Engine);
    // The product 10 * 0.1L rounds to exactly 1 in extended precision; adding 0.1L ten times would
    // not have to.
    EXPECT_EQ(Engine.GetAdvance(), 1.0L);
}

TEST(EngineCycleTest_Process, WithNoStrokeOnlyKeepsTime) {
    TRecordingEngine Engine;
    const Extended Angle = Engine.FAngle, Energy = Engine.FEnergy, Moles = Engine.FMoles;
    // SetStroke was not called, so there is no stroke to integrate. A step of 0.25 is exact in
    // binary, which allows the equality checks on time.
    EXPECT_TRUE(Engine.Process(0.25L));
    EXPECT_EQ(Engine.FTimeStep, 0.25L);
    EXPECT_EQ(Engine.FTime, 0.25L);
    EXPECT_EQ(Engine.FAngle, Angle);
    EXPECT_EQ(Engine.FEnergy, Energy);
    EXPECT_EQ(Engine.FMoles, Moles);
    EXPECT_TRUE(Engine.Notices.empty());
}

TEST(EngineCycleTest_Process, IntegratorNoticesComeBeforeTheStepAndAdvanceIgnitionAfterIt) {
    TRecordingEngine Engine;
    Engine.SetStroke(stIntake);
    Extended AngleBefore = 0, TimeBefore = 0;
    // Both values are overwritten on each pass, so after the loop they belong to the step that
    // left intake.
    while (Engine.FStroke == stIntake) {
        AngleBefore = Engine.FAngle;
        TimeBefore = Engine.FTime;
        Engine.Process(TCarbEngine::StepLength);
    }
    const auto& Compression = Engine.Notices.back();
    EXPECT_EQ(Compression.Stroke, stCompression);
    EXPECT_EQ(Compression.Angle, AngleBefore);
    EXPECT_EQ(Compression.Time, TimeBefore);

    Engine.SetAdvance(0.5L);
    while (Engine.FStroke == stCompression) {
        TimeBefore = Engine.FTime;
        Engine.Process(TCarbEngine::StepLength);
    }
    const auto& Power = Engine.Notices.back();
    EXPECT_EQ(Power.Stroke, stPower);
    // Ignition by advance is tested once the step is done, so its notice carries the new time and
    // angle, unlike the compression notice above.
    EXPECT_EQ(Power.Time, TimeBefore + TCarbEngine::StepLength);
    EXPECT_EQ(Power.Angle, Engine.FAngle);
    EXPECT_GT(Engine.GetPistonPos(), 0.5L);
}

TEST(EngineCycleTest_Process, FullAdvanceIgnitesInTheCallThatBeginsCompression) {
    TRecordingEngine Engine;
    Engine.SetAdvance(1);
    Engine.SetStroke(stIntake);
    ASSERT_TRUE(StepUntil(Engine, stPower));
    ASSERT_GE(Engine.Notices.size(), 3u);
    // Both changes fit in one call because they sit on opposite sides of the step: the integrator
    // enters compression before moving, then the advance check ignites after it.
    const auto& Last = Engine.Notices[Engine.Notices.size() - 1];
    const auto& BeforeLast = Engine.Notices[Engine.Notices.size() - 2];
    EXPECT_EQ(BeforeLast.Stroke, stCompression);
    EXPECT_EQ(Last.Stroke, stPower);
    EXPECT_EQ(BeforeLast.Call, Last.Call);
}

TEST(EngineCycleTest_Process, WithoutAdvanceIgnitionComesFromTheCompressionWindow) {
    TRecordingEngine Engine;
    Engine.SetStroke(stIntake);
    for (int Cycle = 0; Cycle < 3; ++Cycle) {
        ASSERT_TRUE(StepUntil(Engine, stCompression));
        Extended PhaseBefore = 0;
        while (Engine.FStroke == stCompression) {
            // Folds the growing crank angle into one cycle of 0 to 4 pi. An angle of 14 pi gives
            // 3.5 turns of the cycle, fraction 0.5, and so a phase of 2 pi. Later cycles of the
            // loop depend on this folding.
            PhaseBefore = (Frac(Engine.FAngle * OneOverFourPi) * 4) * Pi;
            Engine.Process(TCarbEngine::StepLength);
        }
        EXPECT_EQ(Engine.FStroke, stPower);
        EXPECT_GE(PhaseBefore, TwoPi);
        EXPECT_LT(PhaseBefore, ThreePi);
    }
}

TEST(EngineCycleTest_Process, GasStrokesTakeForceTimesTravelOutOfTheGas) {
    TCarbEngine Engine;
    Engine.SetStroke(stIntake);
    ASSERT_TRUE(StepUntil(Engine, stCompression));
    // Piston distance from top dead centre: 0 at angle 0 and 2R at angle pi.
    auto Travel = [&](Extended Theta) {
        const Extended R = Engine.FRadius, L = Engine.FRodLength;
        return ((R + L) - R * Cos(Theta)) - std::sqrt(L * L - (R * Sin(Theta)) * (R * Sin(Theta)));
    };
    int Checked = 0;
    for (int I = 0; I < 600; ++I) {
        const TStroke Stroke = Engine.FStroke;
        const Extended Angle = Engine.FAngle, Energy = Engine.FEnergy;
        Engine.Process(TCarbEngine::StepLength);
        if ((Stroke != stCompression && Stroke != stPower) || Engine.FStroke != Stroke) {
            continue; // stroke changes add heat or move gas
        }
        const Extended X1 = Travel(Angle), X2 = Travel(Engine.FAngle);
        // For a monatomic gas pV = 2E/3, so the force on the piston is 2E / (3 * gas height). With
        // E = 600 and a height of 4 the force is 100, and moving out by 0.5 takes 50 from the gas.
        // The force is that of the step's start, held over the whole step; in compression X2 < X1,
        // so the energy rises.
        const Extended Force = (2 * Energy) / ((Engine.FClearanceHeight + X1) * 3);
        EXPECT_TRUE(ExtendedNear(Engine.FForce, Force, 64));
        EXPECT_NEAR(static_cast<double>(Engine.FEnergy),
                    static_cast<double>(Energy - (X2 - X1) * Force), 1e-12);
        // The gas stays an ideal monatomic gas.
        EXPECT_TRUE(
            ExtendedNear(Engine.FEnergy, 1.5L * Engine.FMoles * 8.31L * Engine.FTemperature, 64));
        EXPECT_TRUE(ExtendedNear(Engine.GetPressure() * Engine.GetVolume(),
                                 Engine.FMoles * 8.31L * Engine.FTemperature, 64));
        ++Checked;
    }
    // Guards against a loop that skips nearly everything: compression and power last about 250
    // steps each, and the rest of the 600 fall in exhaust.
    EXPECT_GT(Checked, 400);
}

TEST(EngineCycleTest_Process, FlowStrokesKeepTheCrankSpeedAndPowerIsCapped) {
    TCarbEngine Engine;
    Engine.SetStroke(stIntake);
    Extended FirstCycleOmega = 0;
    int Cycles = 0;
    bool MetTheCap = false;
    // The step limit ends the loop if the speed never reaches the cap.
    for (long I = 0; I < 200000 && !MetTheCap; ++I) {
        const TStroke Stroke = Engine.FStroke;
        const Extended Omega = Engine.FOmega;
        Engine.Process(TCarbEngine::StepLength);
        // Stroke is the one before the step, so the step that leaves intake or exhaust must keep
        // the speed too.
        if (Stroke == stIntake || Stroke == stExhaust) {
            ASSERT_EQ(Engine.FOmega, Omega);
        }
        if (Stroke == stPower) {
            ASSERT_LE(Engine.FOmega, 30000);
            MetTheCap = Engine.FOmega == 30000;
        }
        if (Stroke == stExhaust && Engine.FStroke == stIntake) {
            if (++Cycles == 1) {
                FirstCycleOmega = Engine.FOmega;
            }
        }
    }
    EXPECT_TRUE(MetTheCap);
    // Roughly 90 rad/s per cycle from 25120 up to the cap.
    const Extended PerCycle = (30000 - FirstCycleOmega) / (Cycles - 1);
    EXPECT_GT(PerCycle, 40);
    EXPECT_LT(PerCycle, 140);
}

TEST(EngineCycleTest_Blocked, ProcessAfterStartRaisesAndChangesNothing) {
    TCarbEngine Engine;
    ASSERT_TRUE(Engine.Start());
    TCarbEngine Snapshot;
    auto Same = [](const TCarbEngine& A, const TCarbEngine& B) {
        const Extended TEngine::*Fields[] = {
            &TEngine::FClearanceVolume, &TEngine::FHeat,        &TEngine::FTemperature,
            &TEngine::FTimeStep,        &TEngine::FCompression, &TEngine::FClearanceHeight,
            &TEngine::FAngle,           &TEngine::FOmega,       &TEngine::FEfficiency,
            &TEngine::FPistonArea,      &TEngine::FEnergy,      &TEngine::FMoles};
        for (auto Field : Fields) {
            // Compares the ten significant bytes of an extended real; the padding after them has
            // no defined content.
            if (std::memcmp(&(A.*Field), &(B.*Field), 10) != 0) {
                return false;
            }
        }
        return A.FStroke == B.FStroke && A.FTime == B.FTime && A.FPeriod == B.FPeriod &&
               A.FForce == B.FForce && A.FBlocked == B.FBlocked;
    };
    // Must copy each field that Same compares, or Snapshot would keep a fresh engine's value there
    // and the comparison could fail without any change by Process.
    auto Copy = [](const TCarbEngine& From, TCarbEngine& To) {
        static_cast<TEngine&>(To).FClearanceVolume = From.FClearanceVolume;
        To.FHeat = From.FHeat, To.FTemperature = From.FTemperature, To.FTimeStep = From.FTimeStep;
        To.FCompression = From.FCompression, To.FClearanceHeight = From.FClearanceHeight;
        To.FAngle = From.FAngle, To.FOmega = From.FOmega, To.FEfficiency = From.FEfficiency;
        To.FPistonArea = From.FPistonArea, To.FEnergy = From.FEnergy, To.FMoles = From.FMoles;
        To.FStroke = From.FStroke, To.FTime = From.FTime, To.FPeriod = From.FPeriod;
        To.FForce = From.FForce, To.FBlocked = From.FBlocked;
    };
    Copy(Engine, Snapshot);
    // Caught by hand because the message is checked as well as the type.
    try {
        Engine.Process(TCarbEngine::StepLength);
        FAIL() << "a blocked engine stepped";
    } catch (const ECarbException& Error) {
        EXPECT_STREQ(Error.what(), "Двигатель заблокирован.Error in PROCESS");
    }
    EXPECT_TRUE(Same(Engine, Snapshot));
    EXPECT_THROW(Engine.Start(), ECarbException);
    EXPECT_TRUE(Engine.FBlocked);
}

// An engine whose crank is stopped by force at a given call.
class TStallingEngine : public TCarbEngine {
public:
    long StallAt;
    long Calls = 0;
    explicit TStallingEngine(long At)
        : StallAt(At) {}
    // Start reaches this override through the virtual call. The base step completes first, so the
    // speed turns negative only after step StallAt, and Start must notice it before stepping
    // again.
    bool Process(Extended Dt) override {
        TCarbEngine::Process(Dt);
        if (++Calls == StallAt) {
            FOmega = -1;
        }
        return true;
    }
};

TEST(EngineCycleTest_Start, AStalledCrankEndsTheRunWithFalse) {
    // The stalls fall in intake, compression and exhaust. Efficiency is set on entering exhaust at
    // call 752, so only the stall at 900 leaves a value.
    for (long At : {1L, 300L, 900L}) {
        TStallingEngine Engine(At);
        EXPECT_FALSE(Engine.Start());
        EXPECT_EQ(Engine.Calls, At);
        EXPECT_TRUE(Engine.FBlocked);
        if (At < 752) {
            EXPECT_EQ(Engine.FEfficiency, 0); // no exhaust entry yet
        } else {
            EXPECT_GT(Engine.FEfficiency, 0.6L);
        }
        EXPECT_THROW(Engine.Process(TCarbEngine::StepLength), ECarbException);
    }
}

TEST(EngineCycleTest_Process, AFloatingPointFaultIsRaised) {
    TCarbEngine Engine;
    Engine.SetStroke(stIntake);
    ASSERT_TRUE(StepUntil(Engine, stCompression));
    // Set once compression has begun, since a compression step divides by the inertia. The
    // division must surface as an exception instead of an infinite acceleration.
    Engine.FInertia = 0; // torque / 0
    EXPECT_THROW(Engine.Process(TCarbEngine::StepLength), EMathError);
}

} // namespace
