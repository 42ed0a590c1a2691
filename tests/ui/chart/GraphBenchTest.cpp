// The chart window on the test bench: four sweeps of the bench's brake and indicated
// efficiency, each point a fresh bench engine run to a repeating cycle, in place of the other
// models' modes and additions, which come back when the bench is left.
#include "GraphUnitSupport.h"

#include "session/Simulation.h"
#include "support/TestOutput.h"
#include "ui/chart/BenchChart.h"
#include "ui/chart/GraphInstrument.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabBar>

#include <cmath>

namespace {

// Drives the chart form through a session on the test bench: it clicks the bench's mode buttons,
// then reads back the two series, the axis, the note and which controls are visible. Each test
// starts from the session made in SetUp, with the bench chosen before the form is built. Expected
// points are run again by the test from the session's own bench settings and compared with the
// plotted ones. A change of bench takes ChooseBench followed by Reset, and the form is read only
// after both.
class GraphBenchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The throttle case below looks for "Д = 24°" in the note, so this value and that text
        // change together.
        Session.SetAdvance(0.4L); // 24° before top dead centre
        Session.ChooseBench(TBenchOptions{});
        Session.Reset();
        // Built last, because the first test expects the bench's modes with no further step.
        Form = std::make_unique<TGraphForm>(&Session);
    }
    // Looks the axis up at each call, so it is the one in place at that moment. The cast gives
    // null for another axis type, and callers use the result unchecked.
    QCategoryAxis* Axis() const {
        return qobject_cast<QCategoryAxis*>(Form->Chart1->chart()->axes(Qt::Horizontal)[0]);
    }
    // Gives null for a kind with no button. The tests click the result directly, so a kind they
    // name has to be in Modes.
    QRadioButton* Button(TBenchSweepKind Kind) const {
        for (const TBenchChart::TMode& Mode : Form->Bench->Modes) {
            if (Mode.Kind == Kind) {
                return Mode.Button;
            }
        }
        return nullptr;
    }

    // Declared before the form, which holds its address: members are destroyed in reverse order,
    // so the form goes first.
    TSimulation Session;
    std::unique_ptr<TGraphForm> Form;
};

TEST_F(GraphBenchTest, TheBenchsModesStandInPlaceOfTheOthers) {
    EXPECT_TRUE(Form->Bench->Shown());
    // isVisibleTo asks whether a widget would show once the form does. SetUp never shows the form,
    // so isVisible would not tell hidden controls from the rest.
    EXPECT_FALSE(Form->Cmp->isVisibleTo(Form.get()));
    EXPECT_FALSE(Form->PreDet->isVisibleTo(Form.get()));
    EXPECT_FALSE(Form->Instrument->Panel->isVisibleTo(Form.get()));
    EXPECT_FALSE(Form->Tabs->isTabVisible(TGraphInstrument::tabTemperature));
    // An assertion that stops the test, because the loop below indexes four entries.
    ASSERT_EQ(Form->Bench->Modes.size(), 4U);
    const char* const Texts[] = {"КПД-опережение", "КПД-дроссель", "КПД-обороты", "КПД-сжатие"};
    for (std::size_t I = 0; I < 4; ++I) {
        EXPECT_EQ(Form->Bench->Modes[I].Button->text(), Texts[I]);
        EXPECT_TRUE(Form->Bench->Modes[I].Button->isVisibleTo(Form.get()));
        EXPECT_FALSE(Form->Bench->Modes[I].Button->isChecked());
    }
}

TEST_F(GraphBenchTest, EachSweepIsFreshRunsToARepeatingCycleOfTheBenchsSettings) {
    const struct {
        TBenchSweepKind Kind;
        const char* Title;
        // A piece of text the note must hold. Each names a setting other than the one its sweep
        // varies.
        const char* Held;
    } Cases[] = {
        {TBenchSweepKind::Advance, "Опережение зажигания, ° до ВМТ", "ε = 6"},
        {TBenchSweepKind::Throttle, "Давление на впуске «Г», атм", "Д = 24°"},
        {TBenchSweepKind::Rpm, "Частота вращения, об/мин", "Г = 1"},
        {TBenchSweepKind::Compression, "Степень сжатия ε", "3000 об/мин"},
    };
    for (const auto& Case : Cases) {
        Button(Case.Kind)->click();
        const int Count = BenchSweepPointCount(Case.Kind);
        // Both counts stop the test on a mismatch, as at(I) below needs a point at each index.
        ASSERT_EQ(Form->DataSeries->count(), Count);
        ASSERT_EQ(Form->Bench->IndicatedSeries->count(), Count);
        for (int I = 0; I < Count; ++I) {
            // Runs the point anew with the options SetUp chose. The exact comparison below holds
            // only if a run takes nothing over from the points before it.
            const TBenchSweepPoint Point =
                RunBenchSweepPoint(Case.Kind, I, TBenchOptions{}, Session.BenchSettings());
            // The run gives a fraction and the chart plots per cent, unrounded: 0.25 would be
            // drawn at 25.
            EXPECT_EQ(Form->DataSeries->at(I).y(), Point.Run.Cycle.BrakeEfficiency * 100);
            EXPECT_EQ(Form->Bench->IndicatedSeries->at(I).y(),
                      Point.Run.Cycle.IndicatedEfficiency * 100);
            EXPECT_EQ(Axis()->categoriesLabels()[I], QString::fromStdString(Point.Label));
        }
        EXPECT_EQ(Axis()->titleText(), Case.Title);
        EXPECT_EQ(Form->DataSeries->name(), "Эффективный КПД");
        EXPECT_EQ(Form->Bench->IndicatedSeries->name(), "Индикаторный КПД");
        // The note says each point is a run to a repeating cycle, and how many cycles it took.
        const QString Note = Form->Bench->Note->text();
        EXPECT_TRUE(Note.contains("прогнанный до повторяющегося цикла")) << Note.toStdString();
        // One number when all points took equally many cycles, otherwise a range: 3 and 5 read
        // "3–5".
        const QString Cycles =
            Form->Bench->FewestCycles() == Form->Bench->MostCycles()
                ? QString::number(Form->Bench->MostCycles())
                : QString("%1–%2").arg(Form->Bench->FewestCycles()).arg(Form->Bench->MostCycles());
        EXPECT_TRUE(Note.contains("(циклов: " + Cycles + ")")) << Note.toStdString();
        // A cycle can repeat only against an earlier one, so two is the least.
        EXPECT_GE(Form->Bench->FewestCycles(), 2);
        EXPECT_LE(Form->Bench->MostCycles(), MaxRepeatCycles);
        EXPECT_TRUE(Note.contains(QString::fromUtf8(Case.Held))) << Note.toStdString();
        // The bench keeps its points in its own series and leaves the instrument's figures empty.
        EXPECT_TRUE(Form->Instrument->Figures().empty());
    }
    // The advance sweep's optimum lies inside it, as on a real engine.
    Button(TBenchSweepKind::Advance)->click();
    int Best = 0;
    for (int I = 0; I < Form->DataSeries->count(); ++I) {
        // The strict comparison keeps the first of several equal maxima.
        Best = Form->DataSeries->at(I).y() > Form->DataSeries->at(Best).y() ? I : Best;
    }
    EXPECT_GT(Best, 0);
    EXPECT_LT(Best, Form->DataSeries->count() - 1);
    Form->resize(618, 444);
    Form->grab().save(TestOutputPath("chart-bench-advance.png"));
}

TEST_F(GraphBenchTest, ANewSpeedSweepsAgainAndLeavingTheBenchBringsBackTheOthers) {
    Button(TBenchSweepKind::Advance)->click();
    // The number is copied out, because the same series is read again after the change.
    const double Before = Form->DataSeries->at(3).y();
    // No button is clicked after this: the reset alone has to repeat the sweep in the mode already
    // chosen.
    Session.ChooseBench(TBenchOptions{.Rpm = 5000});
    Session.Reset();
    EXPECT_NE(Form->DataSeries->at(3).y(), Before);
    EXPECT_TRUE(Form->Chart1->chart()->title().contains("5000"));
    // No options means no bench.
    Session.ChooseBench(std::nullopt);
    Session.Reset();
    EXPECT_FALSE(Form->Bench->Shown());
    EXPECT_TRUE(Form->Cmp->isVisibleTo(Form.get()));
    EXPECT_TRUE(Form->Instrument->Panel->isVisibleTo(Form.get()));
    EXPECT_TRUE(Form->Tabs->isTabVisible(TGraphInstrument::tabTemperature));
    EXPECT_FALSE(Form->Chart1->chart()->series().contains(Form->Bench->IndicatedSeries));
    EXPECT_EQ(Form->DataSeries->count(), 0);
    EXPECT_EQ(Form->DataSeries->name(), "xxx");
    // An ordinary mode has to work after the bench, with its own number of points.
    Form->Cmp->click();
    EXPECT_EQ(Form->DataSeries->count(), SweepPointCount(TSweepKind::Compression));
}

} // namespace
