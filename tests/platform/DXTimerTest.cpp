#include "platform/DXTimer.h"

#include "PlatformTestSupport.h"

#include "runtime/Exception.h"

#include <QTimer>

#include <gtest/gtest.h>
#include <vector>

namespace {

// A timer on a hand-driven clock, with the application's activity under the test's control.
class DXTimerTest : public ::testing::Test {
protected:
    DXTimerTest() {
        Timer.SetClock([this] { return Clock; });
        Timer.SetActiveProbe([this] { return Active; });
        Timer.OnTimer = [this](TDXTimer& Sender, int LagCount) {
            EXPECT_EQ(&Sender, &Timer);
            Lags.push_back(LagCount);
            RatesSeen.push_back(Sender.FrameRate());
        };
    }

    void PollAt(qint64 Time) {
        Clock = Time;
        Timer.Poll();
    }

    QTimer& Armed() { return *Timer.findChild<QTimer*>(); }

    qint64 Clock = 0;
    bool Active = true;
    TDXTimer Timer;
    std::vector<int> Lags;
    std::vector<int> RatesSeen;
};

TEST_F(DXTimerTest, StartsWithTheDocumentedSettings) {
    EXPECT_EQ(Timer.Interval, 50);
    EXPECT_TRUE(Timer.ActiveOnly);
    EXPECT_EQ(Timer.MaxLag, 10);
    EXPECT_TRUE(Timer.Enabled());
    EXPECT_EQ(Timer.FrameRate(), 0);
}

TEST_F(DXTimerTest, FrameRateIsZeroUntilTheFirstWindowClosesThenCountsItsEvents) {
    for (int I = 0; I < 20; ++I) {
        PollAt(I * 50); // 0 .. 950: the window is not a second long yet
        EXPECT_EQ(Timer.FrameRate(), 0);
    }
    PollAt(1000);
    EXPECT_EQ(Timer.FrameRate(), 20);
    // The handler of the closing tick already sees the new rate.
    EXPECT_EQ(RatesSeen.back(), 20);
    // The next window began at 1000 and holds that tick.
    for (int I = 1; I < 10; ++I) {
        PollAt(1000 + I * 100);
    }
    EXPECT_EQ(Timer.FrameRate(), 20);
    PollAt(2000);
    EXPECT_EQ(Timer.FrameRate(), 10);
}

TEST_F(DXTimerTest, FrameRateDividesByTheWindowsRealLengthAndRounds) {
    // Ticks every 70 ms: 15 events in 0 .. 980, the window closes at 1050.
    for (int I = 0; I <= 15; ++I) {
        PollAt(I * 70);
    }
    EXPECT_EQ(Timer.FrameRate(), 14); // 15000 / 1050 = 14.29
    // One event at 1050, then nothing until 3050: 1 * 1000 / 2000 = 0.5, halves to even.
    PollAt(3050);
    EXPECT_EQ(Timer.FrameRate(), 0);
    PollAt(3100);
    PollAt(4050);
    EXPECT_EQ(Timer.FrameRate(), 2); // 2 events in 1000 ms
}

TEST_F(DXTimerTest, NeverTicksMoreOftenThanTheInterval) {
    for (const qint64 Time : {0, 1, 10, 49, 50, 51, 99, 100, 149, 149, 230, 279, 280}) {
        PollAt(Time);
    }
    // Ticks at 0, 50, 100, 230 and 280: each at least 50 ms after the previous one started.
    EXPECT_EQ(Timer.TickCount(), 5);
    EXPECT_EQ(Lags.size(), 5U);
}

TEST_F(DXTimerTest, LagCountIsTheElapsedIntervalsClampedToMaxLag) {
    Timer.MaxLag = 4;
    for (const qint64 Time : {0, 50, 175, 300, 1300, 1349, 1350}) {
        PollAt(Time);
    }
    EXPECT_EQ(Lags, (std::vector<int>{1, 1, 2, 2, 4, 1}));
}

TEST_F(DXTimerTest, PausesWhileTheApplicationIsInactiveAndResumes) {
    PollAt(0);
    Active = false;
    PollAt(50);
    PollAt(500);
    EXPECT_EQ(Timer.TickCount(), 1);
    Active = true;
    PollAt(520);
    EXPECT_EQ(Timer.TickCount(), 2);
    EXPECT_EQ(Lags.back(), 10); // 520 ms since the previous tick, clamped
}

TEST_F(DXTimerTest, TicksWhileInactiveWhenNotActiveOnly) {
    Active = false;
    Timer.ActiveOnly = false;
    PollAt(0);
    PollAt(50);
    EXPECT_EQ(Timer.TickCount(), 2);
}

TEST_F(DXTimerTest, DisabledTimerDoesNotTick) {
    Timer.SetEnabled(false);
    EXPECT_FALSE(Timer.Enabled());
    PollAt(0);
    PollAt(100);
    EXPECT_EQ(Timer.TickCount(), 0);
    Timer.SetEnabled(true);
    PollAt(150);
    EXPECT_EQ(Timer.TickCount(), 1);
}

TEST_F(DXTimerTest, AnExceptionFromTheHandlerIsReportedAndTheTimerKeepsRunning) {
    TReportCollector Collector;
    int Calls = 0;
    Timer.OnTimer = [&](TDXTimer&, int) {
        ++Calls;
        throw Exception("Floating point division by zero");
    };
    PollAt(0);
    PollAt(50);
    EXPECT_EQ(Calls, 2);
    EXPECT_EQ(Collector.Reports, QStringList({QStringLiteral("Floating point division by zero."),
                                              QStringLiteral("Floating point division by zero.")}));
}

TEST_F(DXTimerTest, ArmsForTheTimeLeftUntilTheNextTickIsDue) {
    PollAt(0);
    Clock = 20;
    Timer.SetEnabled(true); // re-arms
    ASSERT_TRUE(Armed().isActive());
    EXPECT_TRUE(Armed().isSingleShot());
    EXPECT_EQ(Armed().timerType(), Qt::PreciseTimer);
    EXPECT_EQ(Armed().interval(), 30);
    Clock = 400;
    Timer.SetEnabled(true);
    EXPECT_EQ(Armed().interval(), 0); // overdue: as soon as the loop is idle
}

TEST_F(DXTimerTest, ArmsNothingWhileInactiveOrDisabled) {
    Active = false;
    Timer.SetEnabled(true);
    EXPECT_FALSE(Armed().isActive());
    Active = true;
    Timer.SetEnabled(false);
    EXPECT_FALSE(Armed().isActive());
}

} // namespace
