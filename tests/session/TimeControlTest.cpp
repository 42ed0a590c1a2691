// The time control on its own: which ticks run, how many steps they take, when it pauses.
#include "session/TimeControl.h"

#include "engine/CarbEngine.h"

#include <gtest/gtest.h>

namespace {

using TMode = TTimeControl::TMode;

TEST(TimeControlTest, StepsPerTickInEachMode) {
    struct TCase {
        TMode Mode;
        int Speed;
        bool Wanted;
        // Compared only when a tick is wanted, so the 13 in the Paused row is not checked.
        int Steps;
    };
    // At speed 0 a running control takes no steps, but a single step and a run to the next stroke
    // still take one, or they would get nowhere.
    const TCase Cases[] = {
        {TMode::Running, 0, true, 0},       {TMode::Running, 13, true, 13},
        {TMode::Paused, 13, false, 13},     {TMode::Stepping, 0, true, 1},
        {TMode::Stepping, 100, true, 100},  {TMode::RunToStroke, 0, true, 1},
        {TMode::RunToStroke, 37, true, 37},
    };
    for (const TCase& Case : Cases) {
        // Each row gets a fresh control, which starts in Running, so that mode needs no call
        // below.
        TTimeControl Time;
        switch (Case.Mode) {
        case TMode::Running:
            break;
        case TMode::Paused:
            Time.Pause();
            break;
        case TMode::Stepping:
            Time.RequestStep();
            break;
        case TMode::RunToStroke:
            Time.RunToNextStroke();
            break;
        }
        EXPECT_EQ(Time.Mode(), Case.Mode);
        EXPECT_EQ(Time.TickWanted(), Case.Wanted) << Case.Speed;
        if (Case.Wanted) {
            EXPECT_EQ(Time.StepsFor(Case.Speed), Case.Steps) << Case.Speed;
        }
    }
}

TEST(TimeControlTest, AStepPausesAfterItsTickAndRunningDoesNot) {
    TTimeControl Time;
    int Changes = 0;
    Time.OnChange = [&] { ++Changes; };
    Time.TickDone();
    EXPECT_EQ(Time.Mode(), TMode::Running);
    Time.RequestStep();
    EXPECT_FALSE(Time.Paused()); // a step is not shown as a pause
    Time.TickDone();
    EXPECT_TRUE(Time.Paused());
    Time.TogglePause();
    EXPECT_EQ(Time.Mode(), TMode::Running);
    Time.TogglePause();
    EXPECT_TRUE(Time.Paused());
    // The four notices are the requested step, the pause after its tick, and the two toggles. The
    // first TickDone, made while running, gave none.
    EXPECT_EQ(Changes, 4);
    Time.Pause(); // no change, no notice
    EXPECT_EQ(Changes, 4);
}

TEST(TimeControlTest, ARunToTheNextStrokeStopsStepsAtTheStrokeChangeAndThenPauses) {
    TTimeControl Time;
    const TCarbEngine Engine;
    Time.RunToNextStroke();
    Time.EngineStepped(Engine);
    EXPECT_FALSE(Time.StopStepping());
    // With no stroke entered yet, the end of a tick leaves the mode alone, so a run can span
    // several ticks.
    Time.TickDone();
    EXPECT_EQ(Time.Mode(), TMode::RunToStroke);
    Time.EngineStrokeEntered(Engine);
    EXPECT_TRUE(Time.StopStepping());
    EXPECT_EQ(Time.Mode(), TMode::RunToStroke); // the tick presents its frame first
    Time.TickDone();
    EXPECT_TRUE(Time.Paused());
    // The pause has used up the arrival, so it cannot stop the steps of a later run.
    EXPECT_FALSE(Time.StopStepping());
    // A stroke change while running or paused means nothing.
    Time.Resume();
    Time.EngineStrokeEntered(Engine);
    EXPECT_FALSE(Time.StopStepping());
    Time.TickDone();
    EXPECT_EQ(Time.Mode(), TMode::Running);
}

TEST(TimeControlTest, AFailedTickPausesFromEveryMode) {
    // Start 0 leaves the control running, 1 asks for a single step, and 2 runs to the next stroke.
    for (int Start = 0; Start < 3; ++Start) {
        TTimeControl Time;
        if (Start == 1) {
            Time.RequestStep();
        } else if (Start == 2) {
            Time.RunToNextStroke();
        }
        Time.TickFailed();
        EXPECT_TRUE(Time.Paused()) << Start;
        EXPECT_FALSE(Time.TickWanted());
    }
}

TEST(TimeControlTest, ARedrawIsOneTickWithoutStepsThatStaysPaused) {
    TTimeControl Time;
    int Changes = 0;
    Time.OnChange = [&] { ++Changes; };
    Time.RequestRedraw(); // running: every tick draws anyway
    EXPECT_EQ(Time.StepsFor(13), 13);
    Time.Pause();
    Time.RequestRedraw();
    EXPECT_TRUE(Time.Paused());
    EXPECT_TRUE(Time.TickWanted());
    // The redraw tick ignores the speed: 13 would otherwise mean 13 steps and move a paused
    // engine. TickDone then uses the request up.
    EXPECT_EQ(Time.StepsFor(13), 0);
    Time.TickDone();
    EXPECT_TRUE(Time.Paused());
    EXPECT_FALSE(Time.TickWanted());
    EXPECT_EQ(Changes, 1); // the pause only
    // Running again forgets a redraw that never came.
    Time.RequestRedraw();
    Time.Resume();
    EXPECT_EQ(Time.StepsFor(13), 13);
    Time.Pause();
    // If Resume had kept the redraw pending, this new pause would still want a tick.
    EXPECT_FALSE(Time.TickWanted());
}

TEST(TimeControlTest, AReplacedEngineForgetsAnArrival) {
    TTimeControl Time;
    const TCarbEngine Engine;
    Time.RunToNextStroke();
    Time.EngineStrokeEntered(Engine);
    // Drops the arrival recorded just above, so a stroke entered by the old engine does not stop
    // the steps of the new one.
    Time.EngineReplaced(Engine);
    EXPECT_FALSE(Time.StopStepping());
}

} // namespace
