// The frame timer's options for the classroom: a first tick before activation, and running in
// the background switched while the timer runs.
#include "platform/DXTimer.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

class DXTimerOptionsTest : public ::testing::Test {
protected:
    DXTimerOptionsTest() {
        Timer.SetClock([this] { return Clock; });
        Timer.SetActiveProbe([this] { return Active; });
        Timer.OnTimer = [this](TDXTimer&, int) { ++Ticks; };
    }
    void PollAt(qint64 Time) {
        Clock = Time;
        Timer.Poll();
    }
    QTimer& Armed() { return *Timer.findChild<QTimer*>(); }

    qint64 Clock = 0;
    bool Active = false;
    int Ticks = 0;
    TDXTimer Timer;
};

TEST_F(DXTimerOptionsTest, TheFirstTickComesBeforeActivationAndOnlyThatOne) {
    EXPECT_FALSE(Timer.FirstTickWhenInactive);
    PollAt(0);
    EXPECT_EQ(Ticks, 0); // the default: nothing while inactive
    Timer.FirstTickWhenInactive = true;
    Timer.SetEnabled(true);
    EXPECT_TRUE(Armed().isActive());
    PollAt(10);
    PollAt(100);
    PollAt(1000);
    EXPECT_EQ(Ticks, 1);
    Timer.SetEnabled(true); // re-arms: nothing, once the first tick has come
    EXPECT_FALSE(Armed().isActive());
    Active = true;
    PollAt(1100);
    EXPECT_EQ(Ticks, 2);
}

TEST_F(DXTimerOptionsTest, RunningInTheBackgroundTakesEffectAtOnce) {
    Timer.SetActiveOnly(false);
    EXPECT_FALSE(Timer.ActiveOnly);
    EXPECT_TRUE(Armed().isActive()); // armed although the application is inactive
    PollAt(0);
    PollAt(50);
    EXPECT_EQ(Ticks, 2);
    Timer.SetActiveOnly(true);
    EXPECT_FALSE(Armed().isActive());
    PollAt(100);
    EXPECT_EQ(Ticks, 2);
}

} // namespace
