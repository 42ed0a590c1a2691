// The chart window as an instrument: ideal cycle, temperature tab, the "сейчас" mark, tooltips,
// keyboard points, readable axes and a window that keeps its size.
#include "ui/chart/GraphInstrument.h"

#include "GraphUnitSupport.h"

#include "analysis/SweepFigures.h"
#include "ui/main/MainUnit.h"

#include <QCheckBox>
#include <QGraphicsEllipseItem>
#include <QGraphicsSimpleTextItem>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace {

// A tip as written with "." decimals, in the decimal separator the tips use (the user's locale).
QString InLocale(const char* Text) {
    // Replaces every full stop, so the texts passed in may use one only as a decimal point. With a
    // decimal comma "60.6" becomes "60,6".
    return QString::fromUtf8(Text).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// Adds to the shared form fixture the steps these tests repeat: running a sweep, changing the tab,
// finding where a point is drawn and moving the mouse there.
class TGraphInstrumentTest : public TGraphFormTest {
protected:
    TGraphInstrument& Instrument() { return *Form.Instrument; }
    void TearDown() override {
        // The source belongs to the class and not to one form, so a function set by one test would
        // still be called in the next. Some of them refer to that test's local variables.
        TGraphInstrument::SetAdvanceSource({});
        TGraphFormTest::TearDown();
    }
    // True runs the compression sweep, false the advance sweep.
    void Run(bool Compression) { ClickButton(Compression ? Form.Cmp : Form.PreDet); }
    void SelectTab(int Index) {
        Form.Tabs->setCurrentIndex(Index);
        // Lets the chart lay itself out for the new tab before a test asks where its points are.
        QCoreApplication::processEvents();
    }
    // Where a point of a series is drawn, in the chart view's viewport.
    QPoint InViewport(QLineSeries* Series, int Index) {
        // Goes through three coordinate systems: from the series' values to the chart, from the
        // chart to the scene, and from the scene to the viewport, where mouse events arrive.
        QChart* Chart = Form.Chart1->chart();
        const QPointF InChart = Chart->mapToPosition(Series->at(Index), Series);
        return Form.Chart1->mapFromScene(Chart->mapToScene(InChart));
    }
    // Stops at the chart's own coordinates, the ones in which the marks' rectangles are compared.
    QPointF InChart(QLineSeries* Series, int Index) {
        return Form.Chart1->chart()->mapToPosition(Series->at(Index), Series);
    }
    void MoveMouse(const QPoint& At) {
        QWidget* Viewport = Form.Chart1->viewport();
        // The event is built by hand and sent straight to the viewport with no button held, so the
        // real pointer plays no part.
        QMouseEvent Move(QEvent::MouseMove, At, Viewport->mapToGlobal(At), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Viewport, &Move);
    }
    QStringList ShownLegend() {
        QStringList Texts;
        for (const QLegendMarker* Marker : Form.Chart1->chart()->legend()->markers()) {
            // Markers can exist and be hidden, so only the visible ones count as what the reader
            // sees.
            if (Marker->isVisible()) {
                Texts << Marker->label();
            }
        }
        return Texts;
    }
};

// Works out the expected figures without the form. Each point gets a new engine, so nothing
// carries over from one point to the next.
std::vector<TSweepFigures> FreshFigures(TSweepKind Kind) {
    std::vector<TSweepFigures> All;
    for (int Index = 0; Index < SweepPointCount(Kind); ++Index) {
        TObservedEngine Engine;
        All.push_back(RunSweepFigures(Kind, Index, Engine));
    }
    return All;
}

TEST_F(TGraphInstrumentTest, IdealCycleIsOffAtFirstAndAddsADashedSeriesOfItsOwn) {
    EXPECT_FALSE(Instrument().IdealBox->isChecked());
    EXPECT_EQ(Instrument().IdealBox->text(), "Идеальный цикл Отто");
    EXPECT_TRUE(Instrument().GammaNote->text().contains("5/3"));
    // The box's position is relative to the panel. Adding the panel's own offset makes it
    // comparable with the group box above.
    EXPECT_GE(Instrument().IdealBox->geometry().top() + Instrument().Panel->y(),
              Form.GroupBox1->geometry().bottom());
    Run(true);
    EXPECT_EQ(Form.Chart1->chart()->series().size(), 1);
    Instrument().IdealBox->click();
    EXPECT_EQ(Form.Chart1->chart()->series().size(), 2);
    EXPECT_EQ(LegendTexts(Form), (QStringList{"КПД-сжатие", "Идеальный цикл Отто"}));
    EXPECT_EQ(Instrument().IdealSeries->pen().style(), Qt::CustomDashLine);
    EXPECT_NE(Instrument().IdealSeries->color(), Form.DataSeries->color());
    // Ratios 3 to 10. The count is checked first because the loop reads all eight points.
    ASSERT_EQ(Instrument().IdealSeries->count(), 8);
    for (int Index = 0; Index < 8; ++Index) {
        const double Ratio = Index + 3;
        // The Otto cycle's efficiency is 1 − r^(1 − γ), and γ = 5/3 makes the exponent −2/3. At
        // ratio 8 the power is 1/4, so the point stands at 75 per cent. The x value is the point's
        // index, not the ratio.
        EXPECT_DOUBLE_EQ(Instrument().IdealSeries->at(Index).y(),
                         (1 - std::pow(Ratio, -2.0 / 3)) * 100);
        EXPECT_EQ(Instrument().IdealSeries->at(Index).x(), Index);
    }
    // The model's own points are the same with the ideal curve drawn beside them.
    EXPECT_EQ(PlottedValues(Form), (std::vector<double>{52, 61, 66, 70, 73, 75, 77, 79}));
    Instrument().IdealBox->click();
    EXPECT_EQ(LegendTexts(Form), QStringList{"КПД-сжатие"});
    EXPECT_EQ(Form.Chart1->chart()->series().size(), 1);
}

TEST_F(TGraphInstrumentTest, AdvanceSweepsIdealIsAFlatLineAtTheEnginesRatio) {
    // Checked before any sweep has run, so the sweep itself has to fill the ideal curve.
    Instrument().IdealBox->setChecked(true);
    Run(false);
    // Advances from 0 to 100 per cent in steps of ten.
    ASSERT_EQ(Instrument().IdealSeries->count(), 11);
    for (const QPointF& Point : Instrument().IdealSeries->points()) {
        // The ideal efficiency depends on the ratio alone, and the advance sweep leaves that at 6.
        // Each point is therefore about 69.71 per cent.
        EXPECT_DOUBLE_EQ(Point.y(), (1 - std::pow(6.0, -2.0 / 3)) * 100);
    }
    EXPECT_NEAR(Instrument().IdealSeries->at(0).y(), 69.7, 0.05);
    // The temperature tab has no ideal line; back on the efficiency tab it returns.
    SelectTab(1);
    EXPECT_FALSE(Form.Chart1->chart()->series().contains(Instrument().IdealSeries));
    SelectTab(0);
    EXPECT_TRUE(Form.Chart1->chart()->series().contains(Instrument().IdealSeries));
}

struct TKindCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* Name;
    bool Compression;
};

// GoogleTest finds this function by its argument type and prints the name in place of the raw
// bytes.
void PrintTo(const TKindCase& Case, std::ostream* Out) { *Out << Case.Name; }

// Runs the temperature test once for each of the two sweeps.
class GraphInstrumentTest_Temperature : public TGraphInstrumentTest,
                                        public ::testing::WithParamInterface<TKindCase> {
protected:
    TSweepKind Kind() const {
        return GetParam().Compression ? TSweepKind::Compression : TSweepKind::Advance;
    }
};

TEST_P(GraphInstrumentTest_Temperature, TabShowsPeakAndExhaustTemperaturesOfTheSameFreshEngines) {
    int Made = 0;
    // Counts the engines the form asks for. The factory has to be in place before the click that
    // runs the sweep.
    Form.SetEngineFactory([&Made] {
        ++Made;
        return std::make_unique<TObservedEngine>();
    });
    Run(GetParam().Compression);
    const int Count = SweepPointCount(Kind());
    ASSERT_EQ(Made, Count);
    // Goes to the tab, back and there again: figures kept from the sweep have to serve each visit,
    // with no new engine made.
    SelectTab(1);
    SelectTab(0);
    SelectTab(1);
    EXPECT_EQ(Made, Count) << "switching tabs reruns nothing";
    EXPECT_EQ(ShownLegend(), (QStringList{"Пиковая, К", "Начало выпуска, К"}));
    const std::vector<TSweepFigures> Expected = FreshFigures(Kind());
    // Both counts stop the test on a mismatch, as the loop reads each series at every index.
    ASSERT_EQ(Instrument().PeakSeries->count(), Count);
    ASSERT_EQ(Instrument().ExhaustSeries->count(), Count);
    QValueAxis* Left = LeftAxisOf(Form);
    for (int Index = 0; Index < Count; ++Index) {
        const double Peak = static_cast<double>(Expected[Index].PeakTemperature);
        const double Exhaust = static_cast<double>(Expected[Index].ExhaustTemperature);
        // Compared exactly and not within a tolerance: the same kind of engine run afresh has to
        // give the same temperature. The x value is again the index, so ratio 6 stands at 3.
        EXPECT_EQ(Instrument().PeakSeries->at(Index), QPointF(Index, Peak));
        EXPECT_EQ(Instrument().ExhaustSeries->at(Index), QPointF(Index, Exhaust));
        EXPECT_EQ(Instrument().Figures()[Index].Calls, Expected[Index].Calls);
        EXPECT_GE(Exhaust, Left->min());
        EXPECT_LE(Peak, Left->max());
    }
    EXPECT_EQ(Left->titleText(), "Температура газа, К");
    EXPECT_LT(Left->max() - Left->min(), 4000) << "scaled to the temperatures, not to 0 .. 100";
    EXPECT_EQ(PlottedValues(Form).size(), static_cast<std::size_t>(Count));
}

const TKindCase KindCases[] = {{"Compression", true}, {"Advance", false}};

INSTANTIATE_TEST_SUITE_P(GraphForm, GraphInstrumentTest_Temperature, ::testing::ValuesIn(KindCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(TGraphInstrumentTest, TemperatureTabBeforeAnySweepShowsEmptyAxes) {
    // No sweep has run, so there are no temperatures to scale the axis to.
    SelectTab(1);
    EXPECT_EQ(Instrument().PeakSeries->count(), 0);
    EXPECT_EQ(Instrument().ExhaustSeries->count(), 0);
    ASSERT_NE(LeftAxisOf(Form), nullptr);
    EXPECT_TRUE(LeftAxisOf(Form)->isVisible());
    // Without data the range still has to have some width.
    EXPECT_LT(LeftAxisOf(Form)->min(), LeftAxisOf(Form)->max());
    EXPECT_FALSE(Instrument().NowMark()->isVisible());
    SelectTab(0);
    // Leaving the temperature tab restores the fixed scale of 0 to 100 as well as the title.
    EXPECT_EQ(LeftAxisOf(Form)->min(), 0);
    EXPECT_EQ(LeftAxisOf(Form)->max(), 100);
    EXPECT_EQ(LeftAxisOf(Form)->titleText(), "КПД, %");
}

TEST_F(TGraphInstrumentTest, AxesCarryTitlesWithUnitsAndAVisibleGrid) {
    Run(true);
    EXPECT_EQ(BottomAxisOf(Form)->titleText(), "Степень сжатия");
    EXPECT_EQ(LeftAxisOf(Form)->titleText(), "КПД, %");
    Run(false);
    EXPECT_EQ(BottomAxisOf(Form)->titleText(), "Опережение зажигания, % хода поршня");
    for (QAbstractAxis* Axis : Form.Chart1->chart()->axes()) {
        EXPECT_TRUE(Axis->isGridLineVisible());
        const QColor Grid = Axis->gridLinePen().color();
        // The brightest of the three channels is at most 128, so the other two are no brighter.
        EXPECT_LE(std::max({Grid.red(), Grid.green(), Grid.blue()}), 128) << "dark on yellow";
        // At least a quarter larger than the form's font, in whole pixels: a 13-pixel font asks
        // for 13 * 5 / 4 = 16.
        EXPECT_GE(QFontInfo(Axis->labelsFont()).pixelSize(),
                  QFontInfo(Form.font()).pixelSize() * 5 / 4);
    }
}

TEST_F(TGraphInstrumentTest, NowMarkSitsOnRatioSixAndFollowsTheTab) {
    Run(true);
    // The sweep starts at ratio 3, so ratio 6 is the fourth point, index 3.
    ASSERT_EQ(Instrument().NowIndex(), 3);
    ASSERT_TRUE(Instrument().NowMark()->isVisible());
    EXPECT_EQ(Instrument().NowText()->text(), "сейчас");
    EXPECT_EQ(Instrument().NowMark()->rect().center(), InChart(Form.DataSeries, 3));
    SelectTab(1);
    EXPECT_TRUE(Instrument().NowMark()->isVisible());
    // On the temperature tab the ring moves to the peak curve, not the exhaust one.
    EXPECT_EQ(Instrument().NowMark()->rect().center(), InChart(Instrument().PeakSeries, 3));
}

TEST_F(TGraphInstrumentTest, NowMarkOnTheRatioSweepIsTheMainWindowsRatio) {
    TMainForm Main;
    // Keeps the main window's timer from running the engine while the test sets ratios.
    Main.Timer->SetEnabled(false);
    Form.SetSession(&Main.Session());
    const struct {
        Extended Ratio;
        std::optional<int> Index; // none between the sweep's whole ratios
    } Cases[] = {{8, 5}, {3, 0}, {10, 7}, {6.5L, std::nullopt}, {6, 3}};
    for (const auto& Case : Cases) {
        Main.FEngine->SetCompression(Case.Ratio);
        // Goes to the other sweep first, so that the next click really changes the mode and picks
        // up the new ratio.
        Run(false);
        Run(true);
        EXPECT_EQ(Instrument().NowIndex(), Case.Index) << static_cast<double>(Case.Ratio);
        EXPECT_EQ(Instrument().NowMark()->isVisible(), Case.Index.has_value());
    }
    // Main ends with this function while the form belongs to the fixture, so the form must let go
    // of the session here.
    Form.SetSession(nullptr);
}

// An advance between the points (37 %) has no point on the curve: no ring, and words instead.
TEST_F(TGraphInstrumentTest, NowMarkOnTheAdvanceSweepIsTheMainWindowsAdvance) {
    struct {
        std::optional<Extended> Advance;
        std::optional<int> Index;
    } const Cases[] = {
        {0.4L, 4}, {0.0L, 0}, {1.0L, 10}, {0.37L, std::nullopt}, {std::nullopt, std::nullopt}};
    for (const auto& Case : Cases) {
        // Set before the sweeps, which read it. The function refers to this pass's Case and is
        // replaced in the next one.
        TGraphInstrument::SetAdvanceSource([&Case] { return Case.Advance; });
        Run(true);
        Run(false);
        EXPECT_EQ(Instrument().NowIndex(), Case.Index);
        EXPECT_EQ(Instrument().NowMark()->isVisible(), Case.Index.has_value());
        // Words appear in one case only: an advance is known but has no point, as with 0.37. With
        // a ring, or with no advance at all, the note stays empty.
        EXPECT_EQ(Instrument().NowNoteText().isEmpty(), Case.Index || !Case.Advance);
        if (Case.Index) {
            EXPECT_EQ(Instrument().NowMark()->rect().center(),
                      InChart(Form.DataSeries, *Case.Index));
        }
    }
}

TEST_F(TGraphInstrumentTest, HoveringAPointShowsItsValueAndSteps) {
    Run(true);
    Instrument().IdealBox->setChecked(true);
    QCoreApplication::processEvents();
    // A few pixels off the centre, since a reader need not hit the point exactly.
    MoveMouse(InViewport(Form.DataSeries, 1) + QPoint(3, -2));
    EXPECT_EQ(Instrument().TipText(),
              InLocale("Степень сжатия: 4\nКПД: 60.6 %\nШагов двигателя: 1001"));
    EXPECT_EQ(QToolTip::text(), Instrument().TipText());
    // Index 7 is ratio 10, where 1 − 10^(−2/3) gives 78.5 per cent. The tip has to name the curve
    // under the pointer, not the model's.
    MoveMouse(InViewport(Instrument().IdealSeries, 7));
    EXPECT_EQ(Instrument().TipText(),
              InLocale("Степень сжатия: 10\nИдеальный цикл Отто: 78.5 %\nШагов двигателя: 1001"));
    // Forty pixels below the point is too far, and the earlier tip has to go.
    MoveMouse(InViewport(Form.DataSeries, 1) + QPoint(0, 40));
    EXPECT_TRUE(Instrument().TipText().isEmpty()) << "nothing between the points";
    SelectTab(1);
    MoveMouse(InViewport(Instrument().PeakSeries, 3));
    EXPECT_EQ(Instrument().TipText(),
              InLocale("Степень сжатия: 6\nПиковая температура: 1819.1 К\nШагов двигателя: 1001"));
    MoveMouse(InViewport(Instrument().ExhaustSeries, 3));
    EXPECT_EQ(
        Instrument().TipText(),
        InLocale(
            "Степень сжатия: 6\nТемпература в начале выпуска: 545.2 К\nШагов двигателя: 1001"));
}

TEST_F(TGraphInstrumentTest, StalledPointsTipSaysSo) {
    // Every engine of this sweep reports that it did not start, so the tip has to show 0.0 % and
    // say why.
    Form.SetEngineFactory([] { return std::make_unique<TFixedEngine>(false, 0.5L); });
    Run(false);
    // Index 2 is an advance of 20 per cent.
    MoveMouse(InViewport(Form.DataSeries, 2));
    EXPECT_EQ(
        Instrument().TipText(),
        InLocale("Опережение зажигания: 20%\nИскра за 46° поворота вала до верхней мёртвой точки\n"
                 "КПД: 0.0 % (двигатель заглох)\nШагов двигателя: 0"));
}

TEST_F(TGraphInstrumentTest, ArrowKeysMoveBetweenThePointsWithoutShiftingTheChart) {
    Run(false);
    // Keys act on the chart only while it has the focus.
    Form.Chart1->setFocus();
    QCoreApplication::processEvents();
    // Where the scene's origin falls in the view. Together with the two scroll bars it shows
    // whether a key scrolled the chart, as arrow keys do in an ordinary graphics view.
    const QPoint Origin = Form.Chart1->mapFromScene(QPointF(0, 0));
    const int Horizontal = Form.Chart1->horizontalScrollBar()->value();
    const int Vertical = Form.Chart1->verticalScrollBar()->value();
    struct {
        Qt::Key Key;
        int Index;
    } const Steps[] = {{Qt::Key_Right, 0}, {Qt::Key_Right, 1},  {Qt::Key_Right, 2},
                       {Qt::Key_Left, 1},  {Qt::Key_Up, 1},     {Qt::Key_PageDown, 1},
                       {Qt::Key_End, 10},  {Qt::Key_Right, 10}, {Qt::Key_Home, 0},
                       {Qt::Key_Left, 0},  {Qt::Key_Down, 0}};
    for (const auto& Step : Steps) {
        QTest::keyClick(Form.Chart1, Step.Key);
        ASSERT_EQ(Instrument().FocusIndex(), Step.Index) << Step.Key;
        EXPECT_TRUE(Instrument().FocusMark()->isVisible());
        EXPECT_EQ(Instrument().FocusMark()->rect().center(), InChart(Form.DataSeries, Step.Index));
        // The keyboard has to give the same words as the tip made for that point.
        EXPECT_EQ(Instrument().TipText(), Instrument().TipFor(Form.DataSeries, Step.Index));
        EXPECT_EQ(Form.Chart1->mapFromScene(QPointF(0, 0)), Origin);
        EXPECT_EQ(Form.Chart1->horizontalScrollBar()->value(), Horizontal);
        EXPECT_EQ(Form.Chart1->verticalScrollBar()->value(), Vertical);
    }
    EXPECT_TRUE(
        Instrument().TipText().startsWith(InLocale("Опережение зажигания: 0%\nИскра за 0° поворота "
                                                   "вала до верхней мёртвой точки\nКПД: 70.0 %")));
    // Moving the focus away hides the mark.
    Form.Cmp->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Instrument().FocusMark()->isVisible()) << "the mark shows where the focus is";
}

// A reader stepping the points hears the ideal curve's value too while the curve is shown.
TEST_F(TGraphInstrumentTest, ArrowKeysSayTheIdealCurveWhileItIsShown) {
    Run(true);
    Form.Chart1->setFocus();
    QCoreApplication::processEvents();
    struct {
        bool Ideal;
        const char* Said;
    } const Cases[] = {
        {false, "Степень сжатия: 4, КПД: 60.6 %, Шагов двигателя: 1001"},
        {true, "Степень сжатия: 4, КПД: 60.6 %, Идеальный цикл Отто: 60.3 %, Шагов двигателя: "
               "1001"},
    };
    for (const auto& Case : Cases) {
        Instrument().IdealBox->setChecked(Case.Ideal);
        QCoreApplication::processEvents();
        // Home and then Right reach point 1 from wherever the previous case stopped.
        QTest::keyClick(Form.Chart1, Qt::Key_Home);
        QTest::keyClick(Form.Chart1, Qt::Key_Right);
        ASSERT_EQ(Instrument().FocusIndex(), 1);
        // The spoken form is one line with commas where the tip has line breaks. At ratio 4 the
        // ideal value is 1 − 4^(−2/3), or 60.3 per cent, and it is said only while the box is
        // checked.
        EXPECT_EQ(Instrument().SpokenText(), InLocale(Case.Said)) << Case.Ideal;
    }
}

TEST_F(TGraphInstrumentTest, NewControlsComeAfterTheModeButtonsInTabOrder) {
    std::vector<QWidget*> Chain;
    // The focus chain is a ring, so the walk ends when it comes back to the form.
    for (QWidget* Widget = Form.nextInFocusChain(); Widget != &Form;
         Widget = Widget->nextInFocusChain()) {
        Chain.push_back(Widget);
    }
    // A widget's place in the walk, counted from 0. A smaller number means Tab reaches it earlier.
    const auto Position = [&Chain](QWidget* Wanted) {
        return std::find(Chain.begin(), Chain.end(), Wanted) - Chain.begin();
    };
    EXPECT_LT(Position(Form.PreDet), Position(Instrument().IdealBox));
    EXPECT_LT(Position(Instrument().IdealBox), Position(Instrument().PngButton));
    EXPECT_LT(Position(Instrument().PngButton), Position(Instrument().CsvButton));
    EXPECT_LT(Position(Instrument().CsvButton), Position(Instrument().CopyButton));
    EXPECT_LT(Position(Instrument().CopyButton), Position(Form.Chart1));
}

TEST_F(TGraphInstrumentTest, PanelFitsUnderTheGroupBoxWithALargerFont) {
    for (const qreal Scale : {1.0, 1.5}) {
        QFont Font = QApplication::font();
        Font.setPointSizeF(Font.pointSizeF() * Scale);
        // A form of its own for each size, so the font is set before the window is first shown and
        // laid out.
        TGraphForm Scaled;
        Scaled.setFont(Font);
        Scaled.show();
        QCoreApplication::processEvents();
        TGraphInstrument& Panel = *Scaled.Instrument;
        for (QWidget* Widget :
             std::initializer_list<QWidget*>{Panel.IdealBox, Panel.GammaNote, Panel.PngButton,
                                             Panel.CsvButton, Panel.CopyButton}) {
            // Less height than the minimum hint would cut the text off.
            EXPECT_GE(Widget->height(), Widget->minimumSizeHint().height()) << Scale;
            // A child's geometry is in its parent's coordinates, so it is compared with the
            // panel's own rectangle, which starts at (0, 0).
            EXPECT_TRUE(Panel.Panel->rect().contains(Widget->geometry())) << Scale;
        }
        EXPECT_LE(Panel.Panel->geometry().bottom(), Scaled.Tabs->height());
    }
}

TEST_F(TGraphInstrumentTest, WindowKeepsItsSizeFromTheFirstOpeningToTheNext) {
    // The form starts hidden, so that each exec below is an opening.
    Form.hide();
    std::vector<QSize> Sizes;
    for (int Opening = 0; Opening < 3; ++Opening) {
        // Queued before exec, which does not return until the form closes. The call runs inside
        // that loop, measures the window and closes it, which lets the test go on.
        QTimer::singleShot(0, &Form, [&] {
            // Lets the opening's pending layout finish, so the size measured is the final one.
            QCoreApplication::processEvents();
            Sizes.push_back(Form.frameGeometry().size());
            Form.close();
        });
        Form.exec();
    }
    // Stops if an opening was not measured, because three entries are read below.
    ASSERT_EQ(Sizes.size(), 3u);
    EXPECT_EQ(Sizes[0], QSize(618, 444));
    EXPECT_EQ(Sizes[1], Sizes[0]);
    EXPECT_EQ(Sizes[2], Sizes[0]);
}

} // namespace
