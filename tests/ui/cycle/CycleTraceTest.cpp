// The cycle diagram's traces: a cycle's runs without the points within a fraction of a pixel of
// the line drawn past them, the same whether fed tick by tick or at once, and a picture of them
// that differs from one of every point by no more than smoothing shows.
#include "ui/cycle/CycleTrace.h"

#include "analysis/CycleRecorder.h"
#include "ui/cycle/CycleDiagram.h"

#include <QImage>
#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A complete cycle of a fresh engine's and the diagram that maps it.
struct TRecordedCycle {
    TCarbEngine Engine;
    TCycleRecorder Recorder;
    TRecordedCycle() {
        Engine.SetOnStroke([this](TCarbEngine& Sender) { Recorder.StrokeEntered(Sender); });
        Engine.SetStroke(stIntake);
        Recorder.Reset(Engine);
        while (Recorder.CycleVersion() < 3) {
            Engine.Process(TCarbEngine::StepLength);
            Recorder.Stepped(Engine);
        }
    }
    const std::vector<TCycleSample>& Samples() const { return Recorder.LastComplete().Samples; }
};

TCycleTrace::TKey KeyOf(const TCycleDiagram& Diagram, qreal Tolerance) {
    return {1, Diagram.PlotRect(), Diagram.MaxLitres(), Diagram.MaxAtmospheres(), Tolerance};
}

TCycleTrace::TMap MapOf(const TCycleDiagram& Diagram) {
    return [&Diagram](const TCycleSample& Sample) {
        return Diagram.Map(Sample.Volume, Sample.Pressure);
    };
}

qreal DistanceToPolyline(const QPointF& Point, const QPolygonF& Line) {
    qreal Least = std::hypot(Point.x() - Line.front().x(), Point.y() - Line.front().y());
    for (qsizetype I = 0; I + 1 < Line.size(); ++I) {
        const QPointF Along = Line[I + 1] - Line[I];
        const qreal Length = QPointF::dotProduct(Along, Along);
        const qreal T =
            Length > 0
                ? std::clamp<qreal>(QPointF::dotProduct(Point - Line[I], Along) / Length, 0, 1)
                : 0;
        const QPointF Off = Point - (Line[I] + T * Along);
        Least = std::min(Least, std::hypot(Off.x(), Off.y()));
    }
    return Least;
}

// Every sample lies within the tolerance of its own run, which keeps its first and last point;
// the runs follow the strokes; of the cycle's thousand points a small part is left at 100 % and at
// 200 %, all of them with a negative tolerance.
TEST(CycleTraceTest, EverySampleLiesWithinTheToleranceOfItsRunOfFarFewerPoints) {
    const TRecordedCycle Cycle;
    const std::vector<TCycleSample>& Samples = Cycle.Samples();
    for (const qreal Zoom : {1.0, 2.0}) {
        for (const qreal Tolerance : {1.0 / 32, -1.0}) {
            SCOPED_TRACE(testing::Message() << "zoom " << Zoom << ", tolerance " << Tolerance);
            TCycleDiagram Diagram(Cycle.Recorder);
            Diagram.SetZoom(Zoom);
            Diagram.resize(QSize(640, 540) * Zoom);
            Diagram.Refresh();
            TCycleTrace Trace;
            Trace.Update(Samples, KeyOf(Diagram, Tolerance), MapOf(Diagram));
            ASSERT_EQ(Trace.Points().size(), Samples.size());
            std::size_t Run = 0;
            std::size_t Kept = 0;
            for (std::size_t I = 1; I < Samples.size(); ++I) {
                if (I > 1 && Samples[I].Stroke != Samples[I - 1].Stroke) {
                    ++Run;
                }
                ASSERT_LT(Run, Trace.Runs().size()) << "sample " << I;
                const TTraceRun& Each = Trace.Runs()[Run];
                EXPECT_EQ(Each.Stroke, Samples[I].Stroke) << "sample " << I;
                const QPointF Point = Trace.Points()[I];
                EXPECT_LE(DistanceToPolyline(Point, Each.Points),
                          std::max<qreal>(Tolerance, 0) + 1e-9)
                    << "sample " << I;
            }
            ASSERT_EQ(Run + 1, Trace.Runs().size());
            for (const TTraceRun& Each : Trace.Runs()) {
                Kept += static_cast<std::size_t>(Each.Points.size()) - 1;
            }
            EXPECT_EQ(Trace.Runs().front().Points.front(), Trace.Points().front());
            EXPECT_EQ(Trace.Runs().back().Points.back(), Trace.Points().back());
            if (Tolerance < 0) {
                EXPECT_EQ(Kept, Samples.size() - 1);
            } else {
                EXPECT_LT(Kept, Samples.size() / 4);
            }
        }
    }
}

// Fed a growing cycle a few samples at a time, the trace holds after every feed the points a trace
// made of those samples at once holds; another plot, or a cycle begun again, makes it afresh.
TEST(CycleTraceTest, FedTickByTickItHoldsThePointsOfOneMadeAtOnce) {
    const TRecordedCycle Cycle;
    const std::vector<TCycleSample>& All = Cycle.Samples();
    TCycleDiagram Diagram(Cycle.Recorder);
    Diagram.resize(640, 540);
    Diagram.Refresh();
    const TCycleTrace::TKey Key = KeyOf(Diagram, 1.0 / 32);
    for (const std::size_t Steps : {1, 7, 100}) {
        SCOPED_TRACE(testing::Message() << Steps << " a tick");
        TCycleTrace Fed;
        std::vector<TCycleSample> Growing;
        for (std::size_t I = 0; I < All.size(); I += Steps) {
            Growing.insert(Growing.end(), All.begin() + static_cast<std::ptrdiff_t>(I),
                           All.begin() +
                               static_cast<std::ptrdiff_t>(std::min(I + Steps, All.size())));
            Fed.Update(Growing, Key, MapOf(Diagram));
            TCycleTrace AtOnce;
            AtOnce.Update(Growing, Key, MapOf(Diagram));
            ASSERT_EQ(Fed.Runs().size(), AtOnce.Runs().size()) << Growing.size() << " samples";
            for (std::size_t R = 0; R < Fed.Runs().size(); ++R) {
                ASSERT_EQ(Fed.Runs()[R].Stroke, AtOnce.Runs()[R].Stroke);
                ASSERT_EQ(Fed.Runs()[R].Points, AtOnce.Runs()[R].Points)
                    << Growing.size() << " samples, run " << R;
            }
            ASSERT_EQ(Fed.TailStart(), AtOnce.TailStart());
        }
    }
    TCycleTrace Trace;
    Trace.Update(All, Key, MapOf(Diagram));
    const QPolygonF First = Trace.Runs().front().Points;
    TCycleTrace::TKey Moved = Key;
    Moved.Plot.translate(10, 0);
    Trace.Update(All, Moved, [&](const TCycleSample& Sample) {
        return Diagram.Map(Sample.Volume, Sample.Pressure) + QPointF(10, 0);
    });
    EXPECT_EQ(Trace.Runs().front().Points, First.translated(10, 0));
    const std::vector<TCycleSample> Again(All.begin(), All.begin() + 50);
    Trace.Update(Again, Moved, MapOf(Diagram));
    EXPECT_EQ(Trace.Points().size(), 50u);
    EXPECT_EQ(Trace.Points().back(), Diagram.Map(Again.back().Volume, Again.back().Pressure));
}

// The diagram drawn in pixels, of its traces, and drawn as a picture of every point (what a
// printout gets) and then put in pixels, with the loop and the cycle in progress at 100 % and
// 200 %: inside the plot (outside the legend, whose texts a picture places otherwise) hardly a
// pixel differs by more than 8 levels of 255, and none by a third of the scale. The few that
// differ most lie where the stroker's round joins overlap themselves, at other points of the
// line once it has fewer of them.
TEST(CycleTraceTest, TheDrawnDiagramDiffersFromOneOfEveryPointByNoMoreThanSmoothing) {
    for (const qreal Zoom : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "zoom " << Zoom);
        TRecordedCycle Cycle;
        for (int I = 0; I < 450; ++I) { // into the power stroke of the next cycle
            Cycle.Engine.Process(TCarbEngine::StepLength);
            Cycle.Recorder.Stepped(Cycle.Engine);
        }
        TCycleDiagram Diagram(Cycle.Recorder);
        Diagram.SetZoom(Zoom);
        Diagram.resize(QSize(640, 540) * Zoom);
        Diagram.Refresh();
        QImage Traced(Diagram.size(), QImage::Format_RGB32);
        Diagram.render(&Traced);
        QPicture Every;
        {
            QPainter Painter(&Every);
            Diagram.render(&Painter);
        }
        QImage Exact(Diagram.size(), QImage::Format_RGB32);
        Exact.fill(Qt::white);
        {
            QPainter Painter(&Exact);
            Every.play(&Painter);
        }
        const QRect Plot = Diagram.PlotRect().toAlignedRect();
        const QRect Legend = Diagram.LegendArea().adjusted(-2, -2, 2, 2).toAlignedRect();
        int Worst = 0;
        int Differing = 0;
        int Pixels = 0;
        for (int Y = Plot.top(); Y <= Plot.bottom(); ++Y) {
            for (int X = Plot.left(); X <= Plot.right(); ++X) {
                if (Legend.contains(X, Y)) {
                    continue;
                }
                const QRgb A = Traced.pixel(X, Y);
                const QRgb B = Exact.pixel(X, Y);
                const int Most =
                    std::max({std::abs(qRed(A) - qRed(B)), std::abs(qGreen(A) - qGreen(B)),
                              std::abs(qBlue(A) - qBlue(B))});
                Worst = std::max(Worst, Most);
                Differing += Most > 8;
                ++Pixels;
            }
        }
        EXPECT_LT(Differing, Pixels / 500);
        EXPECT_LT(Worst, 85);
        EXPECT_FALSE(Traced == Exact); // the traces were drawn, not every point
    }
}

} // namespace
