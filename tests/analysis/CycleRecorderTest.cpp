#include "analysis/CycleRecorder.h"

#include "analysis/EnergyBalance.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TRecordedStart RunCycle(Extended Compression, Extended Advance, Extended Throttle) {
    return RecordStart([&](TCarbEngine& Engine) {
        Engine.SetCompression(Compression);
        Engine.SetAdvance(Advance);
        Engine.FThrottle = Throttle;
    });
}

// The engine's state after step Steps of a fresh engine started the way a trace starts.
struct TState {
    Extended Volume, Pressure, Temperature;
    TStroke Stroke;
};
TState AfterSteps(long Steps, Extended Advance) {
    TCarbEngine Engine;
    Engine.SetAdvance(Advance);
    Engine.SetStroke(stIntake);
    for (long I = 0; I < Steps; ++I) {
        Engine.Process(TCarbEngine::StepLength);
    }
    return {Engine.GetVolume(), Engine.GetPressure(), Engine.FTemperature, Engine.FStroke};
}

} // namespace

TEST(CycleRecorderTest, AFreshCycleHasOneSampleForEveryStepOfStart) {
    for (const Extended Advance : {0.0L, 0.3L, 1.0L}) {
        const TRecordedStart Started = RunCycle(6, Advance, 1);
        ASSERT_TRUE(Started.Started);
        ASSERT_TRUE(Started.Recorder.HasComplete());
        const TCycleRecord& Cycle = Started.Recorder.LastComplete();
        EXPECT_EQ(static_cast<long>(Cycle.Samples.size()), Started.Calls);
        // The first and the last samples are the states after the first and the last call.
        for (const long Step : {1L, Started.Calls}) {
            const TState State = AfterSteps(Step, Advance);
            const TCycleSample& Sample = Cycle.Samples[Step - 1];
            EXPECT_EQ(Sample.Volume, State.Volume) << "step " << Step;
            EXPECT_EQ(Sample.Pressure, State.Pressure) << "step " << Step;
            EXPECT_EQ(Sample.Temperature, State.Temperature) << "step " << Step;
            EXPECT_EQ(Sample.Stroke, State.Stroke) << "step " << Step;
        }
        // Intake entry to intake entry: the last step is the one in which intake began.
        EXPECT_EQ(Cycle.Samples.front().Stroke, stIntake);
        EXPECT_EQ(Cycle.Samples.back().Stroke, stIntake);
        EXPECT_EQ(Cycle.Samples[Cycle.Samples.size() - 2].Stroke, stExhaust);
    }
}

TEST(CycleRecorderTest, StrokesFollowEachOtherOnceAroundTheLoop) {
    const TRecordedStart Started = RunCycle(6, 0, 1);
    const TCycleRecord& Cycle = Started.Recorder.LastComplete();
    // Compression begins in call 252, power in 502, exhaust in 752 and intake in 1001.
    const struct {
        std::size_t Step;
        TStroke Stroke;
    } Entries[] = {{251, stIntake}, {252, stCompression}, {501, stCompression}, {502, stPower},
                   {751, stPower},  {752, stExhaust},     {1000, stExhaust},    {1001, stIntake}};
    for (const auto& Entry : Entries) {
        EXPECT_EQ(Cycle.Samples[Entry.Step - 1].Stroke, Entry.Stroke) << "step " << Entry.Step;
    }
}

TEST(CycleRecorderTest, ResetForgetsAndStartsAtAFreshIntakeOnly) {
    TCarbEngine Engine;
    TCycleRecorder Recorder;
    Engine.SetOnStroke([&](TCarbEngine& Sender) { Recorder.StrokeEntered(Sender); });
    Engine.SetStroke(stIntake);
    auto Steps = [&](int Count) {
        for (int I = 0; I < Count; ++I) {
            Engine.Process(TCarbEngine::StepLength);
            Recorder.Stepped(Engine);
        }
    };
    Steps(1100);
    ASSERT_TRUE(Recorder.HasComplete());
    EXPECT_EQ(Recorder.LastComplete().Samples.size(), 1001u);
    EXPECT_EQ(Recorder.InProgress().Samples.size(), 99u);

    // Attached in the middle of a cycle: nothing counts before the next intake entry.
    Recorder.Reset(Engine);
    EXPECT_FALSE(Recorder.HasComplete());
    EXPECT_TRUE(Recorder.InProgress().Samples.empty());
    Steps(500);
    EXPECT_TRUE(Recorder.InProgress().Samples.empty());
    Steps(2000);
    ASSERT_TRUE(Recorder.HasComplete());
    EXPECT_TRUE(EnergyBalance(Recorder.LastComplete()).Complete);

    // A fresh engine at its first intake starts the cycle at once.
    TCarbEngine Fresh;
    Fresh.SetStroke(stIntake);
    Recorder.Reset(Fresh);
    EXPECT_FALSE(Recorder.HasComplete());
    Fresh.Process(TCarbEngine::StepLength);
    Recorder.Stepped(Fresh);
    EXPECT_EQ(Recorder.InProgress().Samples.size(), 1u);
}
