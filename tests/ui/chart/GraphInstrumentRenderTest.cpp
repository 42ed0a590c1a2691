// The instrument as drawn: both tabs in both modes, with and without the ideal cycle. The
// pictures are saved next to the test program for a look by eye.
#include "ui/chart/GraphInstrument.h"

#include "GraphUnitSupport.h"

#include "support/TestOutput.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTabBar>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

struct TRenderCase {
    const char* Name;
    bool Compression;
    int Tab;
    bool Ideal;
};

void PrintTo(const TRenderCase& Case, std::ostream* Out) { *Out << Case.Name; }

bool IsBlue(QRgb Pixel) { return qBlue(Pixel) >= 150 && qRed(Pixel) <= 90 && qGreen(Pixel) <= 130; }
bool IsRed(QRgb Pixel) { return qRed(Pixel) >= 170 && qGreen(Pixel) <= 80 && qBlue(Pixel) <= 80; }
bool IsDark(QRgb Pixel) {
    return qRed(Pixel) <= 110 && qGreen(Pixel) <= 110 && qBlue(Pixel) <= 110;
}
// A grid line on the yellow wall, smoothed over two pixels at most: grey, darker than the wall.
bool IsGrid(QRgb Pixel) {
    return qRed(Pixel) <= 200 && std::abs(qRed(Pixel) - qGreen(Pixel)) <= 16 &&
           qBlue(Pixel) <= qRed(Pixel) + 16;
}

class GraphInstrumentRenderTest : public TGraphFormTest,
                                  public ::testing::WithParamInterface<TRenderCase> {
protected:
    // A main window whose «Д» stands at 30 % for the advance sweep, and at the compression
    // sweep's 0 % for that one: the engine lies on either curve.
    void SetUp() override {
        const Extended Advance = GetParam().Compression ? 0 : 0.3L;
        TGraphInstrument::SetAdvanceSource([Advance] { return std::optional<Extended>(Advance); });
        TGraphFormTest::SetUp();
    }
    void TearDown() override {
        TGraphInstrument::SetAdvanceSource({});
        TGraphFormTest::TearDown();
    }
    QImage Grab() {
        QCoreApplication::processEvents();
        return Form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QPoint InWindow(QLineSeries* Series, int Index) {
        QChart* Chart = Form.Chart1->chart();
        const QPointF InChart = Chart->mapToPosition(Series->at(Index), Series);
        return Form.Chart1->mapFromScene(Chart->mapToScene(InChart)) +
               Form.Chart1->viewport()->mapTo(&Form, QPoint());
    }
    static int CountNear(const QImage& Image, QPoint Centre, int Reach, bool (*Test)(QRgb)) {
        int Count = 0;
        for (int Y = Centre.y() - Reach; Y <= Centre.y() + Reach; ++Y) {
            for (int X = Centre.x() - Reach; X <= Centre.x() + Reach; ++X) {
                Count += Image.rect().contains(X, Y) && Test(Image.pixel(X, Y)) ? 1 : 0;
            }
        }
        return Count;
    }
};

TEST_P(GraphInstrumentRenderTest, SeriesMarkAndGridAreVisible) {
    const TRenderCase& Case = GetParam();
    Form.Instrument->IdealBox->setChecked(Case.Ideal);
    ClickButton(Case.Compression ? Form.Cmp : Form.PreDet);
    Form.Tabs->setCurrentIndex(Case.Tab);
    const QImage Image = Grab();
    const QString Path = TestOutputPath(QString("graphinstrument-%1.png").arg(Case.Name));
    EXPECT_TRUE(Image.save(Path)) << Path.toStdString();

    TGraphInstrument& Instrument = *Form.Instrument;
    if (Case.Tab == 0) {
        QLineSeries* Ideal = Instrument.IdealSeries;
        for (int Index = 1; Index < Form.DataSeries->count(); Index += 3) {
            EXPECT_GT(CountNear(Image, InWindow(Form.DataSeries, Index), 2, IsRed), 0) << Index;
            if (Case.Ideal) {
                // Dashed: some of the points fall in a gap, so look a little further.
                EXPECT_GT(CountNear(Image, InWindow(Ideal, Index), 5, IsBlue), 0) << Index;
            }
        }
        if (!Case.Ideal) {
            const QRect Plot(InWindow(Form.DataSeries, 0), InWindow(Form.DataSeries, 1));
            EXPECT_EQ(CountNear(Image, Plot.center(), 20, IsBlue), 0) << "no ideal line";
        }
    } else {
        for (int Index = 1; Index < Instrument.PeakSeries->count(); Index += 3) {
            EXPECT_GT(CountNear(Image, InWindow(Instrument.PeakSeries, Index), 2, IsRed), 0);
            EXPECT_GT(CountNear(Image, InWindow(Instrument.ExhaustSeries, Index), 2, IsBlue), 0);
        }
    }
    // The "сейчас" ring: at ratio 6, or at the main window's 30 % advance.
    {
        QLineSeries* Model = Case.Tab == 0 ? Form.DataSeries : Instrument.PeakSeries;
        const QPoint At = InWindow(Model, 3);
        EXPECT_GT(CountNear(Image, At + QPoint(8, 0), 2, IsDark), 0) << "ring right of the point";
        EXPECT_GT(CountNear(Image, At - QPoint(8, 0), 2, IsDark), 0) << "ring left of the point";
    }
    // Grid lines cross the yellow wall: a row between two ticks meets dark pixels at each line.
    const QPoint Low = InWindow(Case.Tab == 0 ? Form.DataSeries : Instrument.PeakSeries, 0);
    int Crossings = 0;
    bool WasDark = false;
    const int Row = Form.Chart1->mapTo(&Form, QPoint(0, Form.Chart1->height() / 2)).y();
    for (int X = Low.x() + 4; X < Form.Chart1->geometry().right() - 12; ++X) {
        const bool Dark = IsGrid(Image.pixel(X, Row));
        Crossings += Dark && !WasDark ? 1 : 0;
        WasDark = Dark;
    }
    EXPECT_GE(Crossings, 5) << "vertical grid lines";
}

const TRenderCase RenderCases[] = {
    {"compression-efficiency", true, 0, false},  {"compression-efficiency-ideal", true, 0, true},
    {"advance-efficiency", false, 0, false},     {"advance-efficiency-ideal", false, 0, true},
    {"compression-temperature", true, 1, false}, {"advance-temperature", false, 1, true},
};

INSTANTIATE_TEST_SUITE_P(GraphForm, GraphInstrumentRenderTest, ::testing::ValuesIn(RenderCases),
                         [](const auto& Info) {
                             std::string Name = Info.param.Name;
                             std::replace(Name.begin(), Name.end(), '-', '_');
                             return Name;
                         });

} // namespace
