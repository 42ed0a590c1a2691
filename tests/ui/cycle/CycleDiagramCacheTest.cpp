// The cycle diagram's cached pictures and its redraws of only what a tick changed: the picture
// kept from them is the whole picture drawn afresh.
#include "ui/cycle/CycleDiagram.h"

#include "analysis/CycleRecorder.h"
#include "analysis/EnergyBalance.h"

#include <QImage>
#include <QRegion>

#include <functional>
#include <gtest/gtest.h>

namespace {

// An engine stepped into a recorder, a tick at a time.
struct TRecordedEngine {
    TCarbEngine Engine;
    TCycleRecorder Recorder;
    TRecordedEngine() {
        Engine.SetOnStroke([this](TCarbEngine& Sender) { Recorder.StrokeEntered(Sender); });
        Engine.SetStroke(stIntake);
        Recorder.Reset(Engine);
    }
    void Tick(int Steps) {
        for (int I = 0; I < Steps; ++I) {
            Engine.Process(TCarbEngine::StepLength);
            Recorder.Stepped(Engine);
        }
    }
    void TickCycles(int Count) {
        const std::uint64_t Target = Recorder.CycleVersion() + Count;
        while (Recorder.CycleVersion() < Target) {
            Tick(1);
        }
    }
};

TPinnedCycle Pinned(const TCycleRecorder& Recorder) {
    TPinnedCycle Pin;
    Pin.Cycle = Recorder.LastComplete();
    Pin.Balance = EnergyBalance(Pin.Cycle);
    Pin.Slot = 1; // dashed
    return Pin;
}

QImage Drawn(TCycleDiagram& Diagram, bool Cached) {
    Diagram.SetCaching(Cached);
    QImage Image(Diagram.size(), QImage::Format_RGB32);
    Diagram.render(&Image);
    Diagram.SetCaching(true);
    return Image;
}

// Through three cycles at 100 and at 7 steps a tick, with a pin and the ideal loop, each tick
// painted only where it asked to be: the kept picture is the whole one drawn from the cached
// images after every tick, and the whole one drawn without any cached image after every cycle.
TEST(CycleDiagramCacheTest, TicksPaintedOnlyWhereTheyAskedKeepTheWholePictureThroughCycles) {
    for (const qreal Zoom : {1.0, 2.0}) {
        for (const int Steps : {100, 7}) {
            SCOPED_TRACE(testing::Message() << "zoom " << Zoom << ", steps " << Steps);
            TRecordedEngine Run;
            Run.TickCycles(2);
            TCycleDiagram Diagram(Run.Recorder);
            Diagram.SetZoom(Zoom);
            Diagram.resize(QSize(640, 540) * Zoom);
            Diagram.SetPins({Pinned(Run.Recorder)});
            Diagram.Refresh();
            QImage Kept(Diagram.size(), QImage::Format_RGB32);
            Diagram.render(&Kept);
            const std::uint64_t Cycles = Run.Recorder.CycleVersion();
            std::uint64_t Checked = Cycles;
            int Ticks = 0;
            int Partial = 0;
            while (Run.Recorder.CycleVersion() < Cycles + 3) {
                Run.Tick(Steps);
                Diagram.Refresh();
                const QRect Dirty = Diagram.DirtyArea();
                Partial += Dirty != Diagram.rect();
                ++Ticks;
                Diagram.render(&Kept, Dirty.topLeft(), QRegion(Dirty));
                QImage Whole(Diagram.size(), QImage::Format_RGB32);
                Diagram.render(&Whole);
                ASSERT_TRUE(Kept == Whole) << "tick " << Ticks;
                if (Run.Recorder.CycleVersion() != Checked) {
                    Checked = Run.Recorder.CycleVersion();
                    ASSERT_TRUE(Kept == Drawn(Diagram, false)) << "tick " << Ticks;
                    Diagram.render(&Kept); // switching back drew it whole once more
                }
            }
            EXPECT_GT(Partial, Ticks / 2);
        }
    }
}

// A completed cycle redraws only the band of the background that its loops, their shading and the
// ideal loop cover, never the whole background, and the picture painted only where each tick
// asked is the whole one drawn afresh after every tick, also when less throttle shrinks the loop,
// whose old shading then lies far from either loop's outline. The pin keeps the scale, whose
// change would draw the background whole.
TEST(CycleDiagramCacheTest, ACompletedCycleRedrawsOnlyTheBandItsLoopsCover) {
    for (const qreal Zoom : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "zoom " << Zoom);
        TRecordedEngine Run;
        Run.TickCycles(3);
        TCycleDiagram Diagram(Run.Recorder);
        TCycleDiagram Fresh(Run.Recorder);
        Fresh.SetCaching(false);
        for (TCycleDiagram* Each : {&Diagram, &Fresh}) {
            Each->SetZoom(Zoom);
            Each->resize(QSize(640, 540) * Zoom);
            Each->SetPins({Pinned(Run.Recorder)});
            Each->Refresh();
        }
        QImage Kept(Diagram.size(), QImage::Format_RGB32);
        Diagram.render(&Kept);
        const std::uint64_t Renders = Diagram.BackgroundRenders();
        const std::uint64_t First = Run.Recorder.CycleVersion();
        int Ticks = 0;
        while (Run.Recorder.CycleVersion() < First + 4) {
            const std::uint64_t Cycle = Run.Recorder.CycleVersion() - First;
            Run.Engine.FThrottle = Cycle >= 2 ? 0.3L : 1.0L;
            Run.Tick(60);
            ++Ticks;
            Diagram.Refresh();
            Fresh.Refresh();
            ASSERT_NE(Diagram.DirtyArea(), Diagram.rect()) << "tick " << Ticks;
            Diagram.render(&Kept, Diagram.DirtyArea().topLeft(), QRegion(Diagram.DirtyArea()));
            QImage Whole(Fresh.size(), QImage::Format_RGB32);
            Fresh.render(&Whole);
            ASSERT_TRUE(Kept == Whole) << "tick " << Ticks;
        }
        EXPECT_EQ(Diagram.BackgroundRenders(), Renders);
        EXPECT_EQ(Diagram.BandRenders(), 4u);
    }
}

// A tick draws no background; a pin, a zoom, the ideal loop shown or hidden and a resize each
// draw it once.
TEST(CycleDiagramCacheTest, OnlyAChangeOfWhatTheBackgroundShowsDrawsItAgain) {
    TRecordedEngine Run;
    Run.TickCycles(2);
    TCycleDiagram Diagram(Run.Recorder);
    Diagram.resize(640, 540);
    Diagram.Refresh();
    QImage Image(Diagram.size(), QImage::Format_RGB32);
    Diagram.render(&Image);
    const struct {
        const char* Name;
        std::function<void()> Change;
        std::uint64_t Renders;
    } Cases[] = {
        {"a tick", [&] { Run.Tick(100); }, 0},
        {"a pin", [&] { Diagram.SetPins({Pinned(Run.Recorder)}); }, 1},
        {"no pin", [&] { Diagram.SetPins({}); }, 1},
        {"the zoom", [&] { Diagram.SetZoom(1.5); }, 1},
        {"the ideal loop hidden", [&] { Diagram.SetShowIdeal(false); }, 1},
        {"the ideal loop shown", [&] { Diagram.SetShowIdeal(true); }, 1},
        {"a resize", [&] { Diagram.resize(Diagram.size() + QSize(30, 20)); }, 1},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const std::uint64_t Cycle = Run.Recorder.CycleVersion();
        const std::uint64_t Before = Diagram.BackgroundRenders();
        Case.Change();
        Diagram.Refresh();
        ASSERT_EQ(Run.Recorder.CycleVersion(), Cycle);
        Image = QImage(Diagram.size(), QImage::Format_RGB32);
        Diagram.render(&Image);
        Diagram.render(&Image);
        EXPECT_EQ(Diagram.BackgroundRenders(), Before + Case.Renders);
    }
}

// A band update keeps the legend's picture unless the band reaches under it or its entries
// change: a cycle without heat has no ideal loop, whose entry goes, and the next one brings it
// back. Every tick painted only where it asked is the whole picture a fresh diagram draws.
TEST(CycleDiagramCacheTest, TheLegendFollowsTheIdealLoopsEntryThroughBandUpdates) {
    TRecordedEngine Run;
    Run.TickCycles(3);
    TCycleDiagram Diagram(Run.Recorder);
    TCycleDiagram Fresh(Run.Recorder);
    Fresh.SetCaching(false);
    for (TCycleDiagram* Each : {&Diagram, &Fresh}) {
        Each->resize(640, 540);
        Each->SetPins({Pinned(Run.Recorder)});
        Each->Refresh();
    }
    QImage Kept(Diagram.size(), QImage::Format_RGB32);
    Diagram.render(&Kept);
    const std::uint64_t Renders = Diagram.BackgroundRenders();
    const std::uint64_t First = Run.Recorder.CycleVersion();
    QStringList Shown = Diagram.LegendTexts();
    int Changes = 0;
    while (Run.Recorder.CycleVersion() < First + 4) {
        const std::uint64_t Cycle = Run.Recorder.CycleVersion() - First;
        Run.Engine.FThrottle = Cycle == 1 ? 0.0L : 1.0L;
        Run.Tick(60);
        Diagram.Refresh();
        Fresh.Refresh();
        Diagram.render(&Kept, Diagram.DirtyArea().topLeft(), QRegion(Diagram.DirtyArea()));
        QImage Whole(Fresh.size(), QImage::Format_RGB32);
        Fresh.render(&Whole);
        ASSERT_TRUE(Kept == Whole) << "cycle " << Cycle;
        Changes += Diagram.LegendTexts() != Shown;
        Shown = Diagram.LegendTexts();
    }
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(Diagram.BackgroundRenders(), Renders);
}

// A paint composes only where the picture changed since the last one, and copies the rest as it
// was: a paint of a part leaves the others to the next paint, and steps no Refresh has seen make
// a paint compose all it is asked. Each time the whole picture is the one drawn afresh.
TEST(CycleDiagramCacheTest, APaintComposesWhatChangedSinceTheLastOne) {
    TRecordedEngine Run;
    Run.TickCycles(2);
    TCycleDiagram Diagram(Run.Recorder);
    Diagram.resize(640, 540);
    Diagram.Refresh();
    QImage Image(Diagram.size(), QImage::Format_RGB32);
    Diagram.render(&Image);
    for (int Tick = 0; Tick < 25; ++Tick) {
        Run.Tick(100);
        if (Tick % 3 != 2) { // every third tick unseen by a Refresh
            Diagram.Refresh();
        }
        const QRect Dirty = Diagram.DirtyArea();
        if (Tick % 2 == 0) { // the upper half of what changed first
            const QRect Upper(Dirty.topLeft(), QSize(Dirty.width(), Dirty.height() / 2));
            Diagram.render(&Image, Upper.topLeft(), QRegion(Upper));
        }
        Diagram.render(&Image);
        ASSERT_TRUE(Image == Drawn(Diagram, false)) << "tick " << Tick;
        Diagram.render(&Image); // switching back drew it whole once more
    }
}

// The traces it strokes are kept from tick to tick: after each change of how samples map to the
// widget, ticks on and a completed cycle, the picture is the one a diagram made afresh draws.
TEST(CycleDiagramCacheTest, AfterEachChangeOfTheMappingThePictureIsAFreshDiagramsOne) {
    TRecordedEngine Run;
    Run.TickCycles(2);
    TCycleDiagram Diagram(Run.Recorder);
    Diagram.resize(640, 540);
    Diagram.Refresh();
    const TPinnedCycle Pin = Pinned(Run.Recorder);
    struct TCase {
        const char* Name;
        std::function<void(TCycleDiagram&)> Change;
    };
    const std::vector<TCase> Cases = {
        {"the zoom", [](TCycleDiagram& Each) { Each.SetZoom(1.5); }},
        {"a resize", [](TCycleDiagram& Each) { Each.resize(Each.size() + QSize(30, 20)); }},
        {"a pin", [&](TCycleDiagram& Each) { Each.SetPins({Pin}); }},
        {"the ideal loop hidden", [](TCycleDiagram& Each) { Each.SetShowIdeal(false); }},
        {"the zoom back", [](TCycleDiagram& Each) { Each.SetZoom(1); }},
    };
    for (std::size_t C = 0; C < Cases.size(); ++C) {
        SCOPED_TRACE(Cases[C].Name);
        Cases[C].Change(Diagram);
        for (int Tick = 0; Tick < 12; ++Tick) { // past the end of a cycle
            Run.Tick(100);
            Diagram.Refresh();
            QImage Kept(Diagram.size(), QImage::Format_RGB32);
            Diagram.render(&Kept);
            TCycleDiagram Fresh(Run.Recorder);
            Fresh.resize(640, 540);
            for (std::size_t Each = 0; Each <= C; ++Each) {
                Cases[Each].Change(Fresh);
            }
            Fresh.resize(Diagram.size());
            Fresh.Refresh();
            ASSERT_TRUE(Kept == Drawn(Fresh, true)) << "tick " << Tick;
        }
    }
}

} // namespace
