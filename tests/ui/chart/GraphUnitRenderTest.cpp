// The chart window as drawn: the red line inside the light-yellow plot area, the legend above.
// The pictures are also saved next to the test program for a look by eye.
#include "GraphUnitSupport.h"

#include "support/TestOutput.h"

#include <QDir>
#include <QImage>
#include <QPixmap>

#include <string>

namespace {

// The thresholds let through pixels the line only partly covers. Pure red mixed with a quarter of
// the wall colour gives about (255, 64, 32) and counts, while an even mix, about (255, 128, 64),
// does not.
bool IsLineRed(QRgb Pixel) {
    return qRed(Pixel) >= 200 && qGreen(Pixel) <= 80 && qBlue(Pixel) <= 80;
}

constexpr QRgb WallYellow = qRgb(255, 255, 128);

class GraphUnitRenderTest : public TGraphFormTest {
protected:
    // Pending events run first so that a click's changes are laid out before drawing. RGB32 makes
    // every pixel opaque, which the exact comparison with WallYellow needs.
    QImage Grab() {
        QCoreApplication::processEvents();
        return Form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // A rectangle of the chart, in the window's pixels.
    QRect ToWindow(const QRectF& ChartRect) {
        // Coordinates go from chart to scene, to the view's viewport, then to the window. They
        // match the image's pixels when the device pixel ratio is 1.
        QChart* Chart = Form.Chart1->chart();
        const QPolygon InView = Form.Chart1->mapFromScene(Chart->mapToScene(ChartRect));
        return InView.boundingRect().translated(Form.Chart1->viewport()->mapTo(&Form, QPoint()));
    }
    QPoint PointInWindow(const QPointF& Value) {
        QChart* Chart = Form.Chart1->chart();
        // The mapping uses the axes attached to DataSeries, so the series must be in the chart.
        const QPointF InChart = Chart->mapToPosition(Value, Form.DataSeries);
        return Form.Chart1->mapFromScene(Chart->mapToScene(InChart)) +
               Form.Chart1->viewport()->mapTo(&Form, QPoint());
    }
    QRect PlotArea() { return ToWindow(Form.Chart1->chart()->plotArea()); }
    QRect Legend() { return ToWindow(Form.Chart1->chart()->legend()->geometry()); }

    // Both ends are inclusive, as QRect's bottom and right are its last row and column. Area must
    // lie inside Image.
    static int CountIn(const QImage& Image, const QRect& Area, bool (*Test)(QRgb)) {
        int Count = 0;
        for (int Y = Area.top(); Y <= Area.bottom(); ++Y) {
            for (int X = Area.left(); X <= Area.right(); ++X) {
                Count += Test(Image.pixel(X, Y)) ? 1 : 0;
            }
        }
        return Count;
    }
    static bool RedNear(const QImage& Image, QPoint Centre, int Reach) {
        // Reach 2 gives a 5 x 5 square centred on the point; clipping it keeps CountIn within the
        // image.
        const QRect Around(Centre - QPoint(Reach, Reach), QSize(2 * Reach + 1, 2 * Reach + 1));
        return CountIn(Image, Around.intersected(Image.rect()), IsLineRed) > 0;
    }
    void Save(const QImage& Image, const char* Name) {
        const QString Path = TestOutputPath(QString("graphunit-%1.png").arg(Name));
        EXPECT_TRUE(Image.save(Path)) << Path.toStdString();
    }
};

TEST_F(GraphUnitRenderTest, EmptyChartShowsTheYellowWallAndNoLine) {
    const QImage Image = Grab();
    Save(Image, "empty");
    const QRect Plot = PlotArea();
    // Stops the test here, since CountIn must not read outside the image.
    ASSERT_TRUE(Image.rect().contains(Plot));
    ASSERT_GT(Plot.width(), 200);
    ASSERT_GT(Plot.height(), 200);
    const int Yellow = CountIn(Image, Plot, [](QRgb Pixel) { return Pixel == WallYellow; });
    EXPECT_GT(Yellow, Plot.width() * Plot.height() * 8 / 10);
    // The two-pixel inset leaves the plot's border out of the count.
    EXPECT_EQ(CountIn(Image, Plot.adjusted(2, 2, -2, -2), IsLineRed), 0);
}

struct TPictureCase {
    const char* Name;
    bool Compression;
};

void PrintTo(const TPictureCase& Case, std::ostream* Out) { *Out << Case.Name; }

class GraphUnitRenderTest_Picture : public GraphUnitRenderTest,
                                    public ::testing::WithParamInterface<TPictureCase> {};

TEST_P(GraphUnitRenderTest_Picture, RedLineRunsThroughThePointsInsideThePlotArea) {
    ClickButton(GetParam().Compression ? Form.Cmp : Form.PreDet);
    const QImage Image = Grab();
    Save(Image, GetParam().Name);
    const QRect Plot = PlotArea();
    const QRect LegendBox = Legend();
    EXPECT_LE(LegendBox.bottom(), Plot.top()) << "legend above the plot";

    for (const QPointF& Point : Form.DataSeries->points()) {
        const QPoint At = PointInWindow(Point);
        // One pixel of slack allows for rounding to whole pixels.
        EXPECT_TRUE(Plot.adjusted(-1, -1, 1, 1).contains(At)) << Point.x();
        EXPECT_TRUE(RedNear(Image, At, 2)) << "no line at point " << Point.x();
    }
    // The only other red is the legend's symbol.
    const QRect AroundPlot = Plot.adjusted(-2, -2, 2, 2);
    // The plot is widened by two pixels so that the line's thickness at an edge is not counted as
    // stray.
    int Stray = 0;
    for (int Y = 0; Y < Image.height(); ++Y) {
        for (int X = 0; X < Image.width(); ++X) {
            const QPoint At(X, Y);
            if (IsLineRed(Image.pixel(At)) && !AroundPlot.contains(At) && !LegendBox.contains(At)) {
                ++Stray;
            }
        }
    }
    EXPECT_EQ(Stray, 0);
    // A level line one pixel thick across the whole plot would give exactly the width and fail, so
    // the line must be thicker or steeper.
    EXPECT_GT(CountIn(Image, Plot, IsLineRed), Plot.width());
    EXPECT_GE(CountIn(Image, LegendBox, IsLineRed), 9) << "legend symbol in the series colour";
    // The wall stays light yellow around the line.
    const int Yellow = CountIn(Image, Plot, [](QRgb Pixel) { return Pixel == WallYellow; });
    // Lower than the empty chart's share, as the line covers some wall: a 400 x 300 plot needs
    // over 84000 yellow pixels here, against 96000 there.
    EXPECT_GT(Yellow, Plot.width() * Plot.height() * 7 / 10);
}

// Each name also ends the test's name and the picture's, as in graphunit-advance.png, so names
// must be unique and use only letters, digits or underscores.
const TPictureCase PictureCases[] = {{"compression", true}, {"advance", false}};

INSTANTIATE_TEST_SUITE_P(GraphForm, GraphUnitRenderTest_Picture, ::testing::ValuesIn(PictureCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
