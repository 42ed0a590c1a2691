// The drawn loop of a fresh engine's cycle at every ratio the chart sweeps.
#include "ui/cycle/CycleDiagram.h"

#include "analysis/CycleRecorder.h"
#include "analysis/LoopLobes.h"

#include <QImage>
#include <QPixmap>

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(CycleDiagramTest, TheLoopClosesInsideTheAxesAtEveryRatio) {
    for (int Ratio = 3; Ratio <= 10; ++Ratio) {
        const TRecordedStart Started =
            RecordStart([&](TCarbEngine& Engine) { Engine.SetCompression(Ratio); });
        ASSERT_TRUE(Started.Recorder.HasComplete());
        TCycleDiagram Diagram(Started.Recorder);
        Diagram.resize(640, 420);
        Diagram.Refresh();
        const QRectF Plot = Diagram.PlotRect();
        const std::vector<QPointF> Loop = Diagram.LoopPoints();
        ASSERT_EQ(Loop.size(), Started.Recorder.LastComplete().Samples.size());
        for (const QPointF& Point : Loop) {
            ASSERT_TRUE(Plot.contains(Point))
                << "ratio " << Ratio << " at " << Point.x() << ", " << Point.y();
        }
        // The last point is next to the first: within a pixel.
        EXPECT_LT(
            std::hypot(Loop.back().x() - Loop.front().x(), Loop.back().y() - Loop.front().y()), 1.0)
            << "ratio " << Ratio;
        // The peak uses most of the height, so the loop reads well.
        double Top = Plot.bottom();
        for (const QPointF& Point : Loop) {
            Top = std::min(Top, Point.y());
        }
        EXPECT_LT(Top, Plot.top() + Plot.height() * 0.35) << "ratio " << Ratio;
        // The shaded work lies between the compression and the expansion curves.
        const QImage Image = Diagram.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const TCycleRecord& Cycle = Started.Recorder.LastComplete();
        const Extended Middle = (Cycle.Marks.MaxVolume / Ratio + Cycle.Marks.MaxVolume) / 2;
        Extended Low = 0, High = 0;
        for (const TCycleSample& Sample : Cycle.Samples) {
            if (std::fabs(Sample.Volume - Middle) < Middle * 0.01L) {
                if (Sample.Stroke == stCompression) {
                    Low = Sample.Pressure;
                } else if (Sample.Stroke == stPower) {
                    High = Sample.Pressure;
                }
            }
        }
        ASSERT_GT(High, Low);
        const QPointF Inside = Diagram.Map(Middle, (Low + High * 3) / 4);
        const QRgb Shade = Image.pixel(Inside.toPoint());
        EXPECT_GT(qGreen(Shade), qRed(Shade)) << "ratio " << Ratio;
        EXPECT_LT(qGray(Shade), 250) << "ratio " << Ratio;
    }
}

} // namespace

namespace {

// The shading follows the loop's own lobes: the figure eight's clockwise part green (+), its
// counter-clockwise part red (-), with the signed areas of the loop's samples.
TEST(CycleDiagramTest, TheShadedLobesAreTheLoopsOwnSignedAreas) {
    for (const Extended Advance : {0.0L, 0.3L, 1.0L}) {
        SCOPED_TRACE(testing::Message() << "advance " << static_cast<double>(Advance));
        const TRecordedStart Started =
            RecordStart([&](TCarbEngine& Engine) { Engine.SetAdvance(Advance); });
        ASSERT_TRUE(Started.Recorder.HasComplete());
        TCycleDiagram Diagram(Started.Recorder);
        Diagram.resize(640, 1600); // tall, so that the pumping lobe is many pixels high
        Diagram.Refresh();
        const QImage Image = Diagram.grab().toImage().convertToFormat(QImage::Format_RGB32);
        Extended Gain = 0, Loss = 0;
        for (const TLoopLobe& Lobe : LoopLobes(LoopOf(Started.Recorder.LastComplete()))) {
            (Lobe.Work > 0 ? Gain : Loss) += Lobe.Work;
        }
        EXPECT_EQ(Diagram.GainWork(), Gain);
        EXPECT_EQ(Diagram.LossWork(), Loss);
        EXPECT_GT(Gain, 0);
        EXPECT_LT(Loss, 0);
        if (Advance == 0) {
            EXPECT_NEAR(static_cast<double>(Gain), 471, 1);
            EXPECT_NEAR(static_cast<double>(Loss), -93, 1);
            // Left of the crossing (1.04 L), between the exhaust line (2 atm) and the intake line
            // (1.1 atm): the counter-clockwise lobe, red.
            const QRgb Pumping = Image.pixel(Diagram.Map(0.7e-3L, 1.55L * 101000).toPoint());
            EXPECT_GT(qRed(Pumping), qGreen(Pumping) + 20);
            // Right of it, between the compression curve (1.4 atm at 1.3 L) and the exhaust
            // line the loop winds both ways at once: no area, no shade.
            const QRgb Between = Image.pixel(Diagram.Map(1.3e-3L, 1.75L * 101000).toPoint());
            EXPECT_EQ(Between, qRgb(255, 255, 255));
        }
    }
}

} // namespace
