// The chart window: layout, sweeps, their lifecycle and how a failing point is handled.
#include "GraphUnitSupport.h"

#include "runtime/FloatFaults.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <cfloat>
#include <limits>
#include <string>

namespace {

// Drives the chart form through its two radio buttons and checks what each sweep leaves in the
// series, the legend and both axes. A click runs a whole sweep at once, taking one engine per
// point from the factory set on the form, so a test installs its factory before it clicks. An
// empty factory brings back the ordinary engines. The first tests pin the static layout; the
// parameterised fixtures then run the same checks over tables of sweeps, rounding cases and
// arithmetic faults, with the fault fixture also counting engines made and freed.
class GraphUnitTest : public TGraphFormTest {};

TEST_F(GraphUnitTest, StartsEmptyTitledXxxWithNoModeChosen) {
    EXPECT_EQ(Form.windowTitle(), "GraphForm");
    EXPECT_EQ(Form.DataSeries->count(), 0);
    EXPECT_EQ(Form.DataSeries->name(), "xxx");
    EXPECT_EQ(LegendTexts(Form), QStringList{"xxx"});
    EXPECT_FALSE(Form.Cmp->isChecked());
    EXPECT_FALSE(Form.PreDet->isChecked());
    ASSERT_EQ(Form.Tabs->count(), 2);
    EXPECT_EQ(Form.Tabs->tabText(0), "КПД");
    EXPECT_EQ(Form.Tabs->tabText(1), "Температура");
    EXPECT_EQ(Form.Tabs->currentIndex(), 0);
    EXPECT_EQ(Form.Label1->text(), "КПД()");
    EXPECT_EQ(Form.GroupBox1->title(), "Режим");
    EXPECT_EQ(Form.Cmp->text(), "КПД-сжатие");
    EXPECT_EQ(Form.PreDet->text(), "КПД-детонация");
    EXPECT_TRUE(Form.Cmp->autoExclusive());
    EXPECT_TRUE(Form.PreDet->autoExclusive());
}

TEST_F(GraphUnitTest, ChartKeepsItsFixedSettings) {
    QChart* Chart = Form.Chart1->chart();
    EXPECT_TRUE(Chart->title().isEmpty());
    EXPECT_EQ(Chart->series().size(), 1);
    EXPECT_EQ(Chart->legend()->alignment(), Qt::AlignTop);
    EXPECT_TRUE(Chart->legend()->isVisible());
    EXPECT_EQ(Form.DataSeries->color(), QColor(255, 0, 0));
    EXPECT_FALSE(Form.DataSeries->pointsVisible());
    EXPECT_FALSE(Form.DataSeries->pointLabelsVisible());
    EXPECT_EQ(Chart->plotAreaBackgroundBrush().color(), QColor(255, 255, 128));
    EXPECT_TRUE(Chart->isPlotAreaBackgroundVisible());
    // 393 is the width of Chart1 in Placements: 393 * 0.02 = 7.86, which is 8 in whole pixels. A
    // change of that width moves this margin too.
    EXPECT_EQ(Chart->margins(), QMargins(0, 0, 8, 0)); // 2 % of 393 on the right
    // One axis below and one on the left; none on top or on the right.
    EXPECT_EQ(Chart->axes(Qt::Horizontal).size(), 1);
    EXPECT_EQ(Chart->axes(Qt::Vertical).size(), 1);
    // These two are ASSERT, not EXPECT, because the lines below dereference both axes.
    ASSERT_NE(BottomAxisOf(Form), nullptr);
    ASSERT_NE(LeftAxisOf(Form), nullptr);
    EXPECT_EQ(BottomAxisOf(Form)->alignment(), Qt::AlignBottom);
    EXPECT_EQ(LeftAxisOf(Form)->alignment(), Qt::AlignLeft);
    EXPECT_EQ(LeftAxisOf(Form)->min(), 0);
    EXPECT_EQ(LeftAxisOf(Form)->max(), 100);
}

// Widget and Parent are functions, not pointers, because the table is built before any form
// exists; each test passes in its own form. Geometry is relative to the parent, as
// QWidget::geometry() reports it.
struct TPlacement {
    const char* Name;
    std::function<QWidget*(TGraphForm&)> Widget;
    std::function<QWidget*(TGraphForm&)> Parent;
    QRect Geometry;
    bool GrowsToCaption = false; // wider when the caption needs it, as a label does
};

// Offsets add up through the parents: Cmp at (8, 16) in GroupBox1 at (408, 48) in Tabs at (8, 8)
// lies at (424, 72) in the form. Chart1 is a child of the form itself, not of Tabs, so its numbers
// are already form coordinates.
const TPlacement Placements[] = {
    {"Tabs", [](TGraphForm& F) { return F.Tabs; }, [](TGraphForm& F) { return &F; },
     QRect(8, 8, 601, 409)},
    {"Label1", [](TGraphForm& F) { return F.Label1; }, [](TGraphForm& F) { return F.Tabs; },
     QRect(8, 32, 30, 13), true},
    {"GroupBox1", [](TGraphForm& F) { return F.GroupBox1; }, [](TGraphForm& F) { return F.Tabs; },
     QRect(408, 48, 185, 161)},
    {"Cmp", [](TGraphForm& F) { return F.Cmp; }, [](TGraphForm& F) { return F.GroupBox1; },
     QRect(8, 16, 113, 17)},
    {"PreDet", [](TGraphForm& F) { return F.PreDet; }, [](TGraphForm& F) { return F.GroupBox1; },
     QRect(8, 40, 113, 17)},
    {"Chart1", [](TGraphForm& F) { return F.Chart1; }, [](TGraphForm& F) { return &F; },
     QRect(16, 56, 393, 353)},
};

TEST_F(GraphUnitTest, ComponentsSitWhereDesignedAndStayOnResize) {
    // The designed size, a larger one and one smaller than Tabs (601 by 409). A layout that
    // stretched or squeezed the controls would show up in the last two.
    for (const QSize WindowSize : {QSize(618, 444), QSize(900, 700), QSize(300, 200)}) {
        Form.resize(WindowSize);
        QCoreApplication::processEvents();
        for (const TPlacement& Placement : Placements) {
            SCOPED_TRACE(Placement.Name);
            QWidget* Widget = Placement.Widget(Form);
            EXPECT_EQ(Widget->parentWidget(), Placement.Parent(Form));
            QRect Expected = Placement.Geometry;
            if (Placement.GrowsToCaption) {
                const auto* Label = qobject_cast<const QLabel*>(Widget);
                // Checked first because the expected width below is taken from the size hint; a
                // hint narrower than the text would let a cut-off caption pass.
                EXPECT_GE(Label->sizeHint().width(),
                          Label->fontMetrics().horizontalAdvance(Label->text()));
                // The designed width is a lower limit: with 30 designed, a hint of 45 expects 45
                // and a hint of 20 still expects 30.
                Expected.setWidth(std::max(Expected.width(), Label->sizeHint().width()));
            }
            EXPECT_EQ(Widget->geometry(), Expected);
            EXPECT_TRUE(Widget->isVisible());
        }
    }
}

TEST_F(GraphUnitTest, WindowOpensAtItsDesignedPlaceAndOuterSize) {
    EXPECT_EQ(Form.frameGeometry(), QRect(99, 88, 618, 444)); // no frame offscreen
    EXPECT_EQ(Form.font(), QApplication::font());
}

TEST_F(GraphUnitTest, ChartLiesInFrontOfTheTabPage) {
    // Chart1 covers x 16 to 408 and y 56 to 408, so the first and last points lie just inside
    // opposite corners and the middle one well within.
    for (const QPoint Inside : {QPoint(20, 60), QPoint(200, 200), QPoint(405, 405)}) {
        const QWidget* Hit = Form.childAt(Inside);
        ASSERT_NE(Hit, nullptr);
        // childAt returns the deepest child, which may be a widget inside the chart view, so
        // descendants of Chart1 count as well.
        EXPECT_TRUE(Hit == Form.Chart1 || Form.Chart1->isAncestorOf(Hit)) << Inside.x();
    }
    // This point is right of the chart, which ends at x 408, and below the group box, which ends
    // at y 216 in the form, so the tab widget's own area must be hit.
    EXPECT_TRUE(Form.Tabs->isAncestorOf(Form.childAt(QPoint(500, 300))));
}

TEST_F(GraphUnitTest, TabOrderRunsFromTheTabsThroughTheButtonsToTheChart) {
    std::vector<QWidget*> Chain;
    QWidget* Widget = Form.nextInFocusChain();
    // The focus chain is a ring, so the walk ends when it comes back to the form. The form itself
    // is not put in Chain.
    for (; Widget != &Form; Widget = Widget->nextInFocusChain()) {
        Chain.push_back(Widget);
    }
    const auto Position = [&Chain](QWidget* Wanted) {
        // A widget that is not in the chain gets Chain.size() as its position.
        return std::find(Chain.begin(), Chain.end(), Wanted) - Chain.begin();
    };
    EXPECT_LT(Position(Form.Tabs), Position(Form.Cmp));
    EXPECT_LT(Position(Form.Cmp), Position(Form.PreDet));
    EXPECT_LT(Position(Form.PreDet), Position(Form.Chart1));
    // Proves that the chart was found at all. With the strict order above, it follows that the
    // other three were found too.
    EXPECT_LT(Position(Form.Chart1), static_cast<std::ptrdiff_t>(Chain.size()));
}

// Labels and Values run in parallel: entry i of both belongs to the point at x = i.
struct TSweepCase {
    const char* Name;
    bool Compression;
    const char* Title;
    std::vector<const char*> Labels;
    std::vector<double> Values;
};

class GraphUnitTest_Sweep : public TGraphFormTest,
                            public ::testing::WithParamInterface<TSweepCase> {
protected:
    QRadioButton* Button() { return GetParam().Compression ? Form.Cmp : Form.PreDet; }
    QRadioButton* OtherButton() { return GetParam().Compression ? Form.PreDet : Form.Cmp; }
};

// Derives the expected x values from the labels alone, so a case only has to list labels and
// values. The vertical axis must stay at 0 to 100 whatever was plotted.
void ExpectSweepShown(const TGraphForm& Form, const TSweepCase& Case) {
    QStringList Labels;
    std::vector<double> Xs;
    for (const char* Label : Case.Labels) {
        // The size before the append is the index of this label: 0 for the first, 7 for the
        // eighth.
        Xs.push_back(static_cast<double>(Labels.size()));
        Labels << QString::fromUtf8(Label);
    }
    EXPECT_EQ(PlottedValues(Form), Case.Values);
    EXPECT_EQ(PlottedX(Form), Xs);
    EXPECT_EQ(BottomAxisOf(Form)->categoriesLabels(), Labels);
    EXPECT_EQ(LabelPositions(Form), Xs) << "labels under their points";
    EXPECT_EQ(BottomAxisOf(Form)->min(), -0.5);
    // The axis reaches half a step past the outer points: 8 points give -0.5 to 7.5, 11 points
    // give -0.5 to 10.5.
    EXPECT_EQ(BottomAxisOf(Form)->max(), Xs.size() - 0.5);
    EXPECT_EQ(Form.DataSeries->name(), QString::fromUtf8(Case.Title));
    EXPECT_EQ(LegendTexts(Form), QStringList{QString::fromUtf8(Case.Title)});
    EXPECT_EQ(LeftAxisOf(Form)->min(), 0);
    EXPECT_EQ(LeftAxisOf(Form)->max(), 100);
}

TEST_P(GraphUnitTest_Sweep, ClickPlotsOnePointPerFreshEngine) {
    ClickButton(Button());
    EXPECT_TRUE(Button()->isChecked());
    EXPECT_FALSE(OtherButton()->isChecked());
    ExpectSweepShown(Form, GetParam());
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join('\n').toStdString();
}

TEST_P(GraphUnitTest_Sweep, ReplacesTheOtherSweepEntirely) {
    ClickButton(OtherButton());
    ASSERT_GT(Form.DataSeries->count(), 0);
    ClickButton(Button());
    ExpectSweepShown(Form, GetParam());
}

TEST_P(GraphUnitTest_Sweep, ClickingTheCheckedButtonAgainChangesNothing) {
    int Made = 0;
    // Each call of the factory stands for one plotted point, so Made shows whether a sweep ran
    // even when the chart would look the same.
    Form.SetEngineFactory([&Made] {
        ++Made;
        return std::make_unique<TCarbEngine>();
    });
    ClickButton(Button());
    const int OneSweep = static_cast<int>(GetParam().Values.size());
    ASSERT_EQ(Made, OneSweep);
    ClickButton(Button());
    // Checking a button that is already checked is no change of state, so it must not start a
    // sweep either.
    Button()->setChecked(true);
    EXPECT_EQ(Made, OneSweep);
    ExpectSweepShown(Form, GetParam());
    // The same sweep again needs the other one first.
    ClickButton(OtherButton());
    ClickButton(Button());
    // For the compression case Made goes 8, then 19 after the other sweep, then 27, which is 8 +
    // (8 + 11).
    EXPECT_EQ(Made, OneSweep + (8 + 11)); // each sweep once more, nothing on unchecking
    ExpectSweepShown(Form, GetParam());
}

TEST_P(GraphUnitTest_Sweep, HandlerTitlesTheSeriesWithItsSendersCaption) {
    // Called directly, the handler runs its own sweep whatever button it is given.
    (GetParam().Compression ? Form.CmpClick(OtherButton()) : Form.PreDetClick(OtherButton()));
    // The title follows the sender and the points follow the handler: CmpClick given PreDet shows
    // the caption of PreDet over the values 52, 61, 66 and so on.
    EXPECT_EQ(Form.DataSeries->name(), OtherButton()->text());
    EXPECT_EQ(PlottedValues(Form), GetParam().Values);
}

TEST_P(GraphUnitTest_Sweep, TemperatureTabKeepsTheControlsAndTheEfficiencyTabComesBackUnchanged) {
    ClickButton(Button());
    Form.Tabs->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Form.Label1->isVisible());
    EXPECT_TRUE(Form.GroupBox1->isVisible());
    EXPECT_TRUE(Form.Chart1->isVisible());
    // Only the visibility of the series changes; its points stay, which lets the first tab show
    // them again without a new sweep.
    EXPECT_FALSE(Form.DataSeries->isVisible()) << "the temperature tab plots temperatures";
    EXPECT_EQ(PlottedValues(Form), GetParam().Values);
    Form.Tabs->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Form.DataSeries->isVisible());
    EXPECT_EQ(Form.Chart1->chart()->series().size(), 1);
    ExpectSweepShown(Form, GetParam());
}

TEST_P(GraphUnitTest_Sweep, ClosingAndReopeningKeepsTheChart) {
    ClickButton(Button());
    Form.hide();
    bool SeenOpen = false;
    for (int Opening = 0; Opening < 2; ++Opening) {
        // exec() blocks in its own event loop, so the checks are queued before it and run once the
        // loop is going. The close() at their end is what lets exec() return; without it the test
        // would hang.
        QTimer::singleShot(0, &Form, [&] {
            SeenOpen = Form.isVisible();
            ExpectSweepShown(Form, GetParam());
            EXPECT_TRUE(Button()->isChecked());
            Form.close();
        });
        Form.exec();
        EXPECT_TRUE(SeenOpen);
        EXPECT_FALSE(Form.isVisible());
        ExpectSweepShown(Form, GetParam());
    }
}

// GoogleTest finds this through the namespace of the type and prints the case name in place of the
// raw bytes of the struct.
void PrintTo(const TSweepCase& Case, std::ostream* Out) { *Out << Case.Name; }

// Eight compression points and eleven advance points. Other tests write these counts and values
// out by hand, such as 8 + 11, the vector of 11 and the stalled and faulty sweeps, so a change
// here has to be carried over to them.
const TSweepCase SweepCases[] = {
    {"Compression",
     true,
     "КПД-сжатие",
     {"3", "4", "5", "6", "7", "8", "9", "10"},
     {52, 61, 66, 70, 73, 75, 77, 79}},
    {"Advance",
     false,
     "КПД-детонация",
     {"0%", "10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "100%"},
     {70, 61, 53, 45, 38, 32, 25, 19, 13, 8, 2}},
};

// The name becomes part of the test name, so it must be unique in the table and made of characters
// GoogleTest accepts there, which excludes spaces.
INSTANTIATE_TEST_SUITE_P(GraphForm, GraphUnitTest_Sweep, ::testing::ValuesIn(SweepCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The parameter each engine was started with.
class TParameterProbe : public TCarbEngine {
public:
    TParameterProbe(std::vector<Extended>& Seen, bool CompressionSweep)
        : FSeen(Seen)
        , FCompressionSweep(CompressionSweep) {}
    // Records at the start, when the form has already set the parameter, and then runs the
    // ordinary engine, so the plotted values stay the real ones.
    bool Start() override {
        FSeen.push_back(FCompressionSweep ? FCompression : GetAdvance());
        return TCarbEngine::Start();
    }

private:
    std::vector<Extended>& FSeen;
    bool FCompressionSweep;
};

TEST_F(GraphUnitTest, EachEngineGetsItsOwnParameterUpToAnAdvanceOfExactlyOne) {
    std::vector<Extended> Seen;
    bool Compression = true;
    // Both variables are captured by reference: setting Compression to false further down switches
    // later probes to the advance without a new factory.
    Form.SetEngineFactory([&] { return std::make_unique<TParameterProbe>(Seen, Compression); });
    ClickButton(Form.Cmp);
    EXPECT_EQ(Seen, (std::vector<Extended>{3, 4, 5, 6, 7, 8, 9, 10}));
    Seen.clear();
    Compression = false;
    ClickButton(Form.PreDet);
    std::vector<Extended> Advances;
    for (int I = 0; I <= 10; ++I) {
        // Multiplied, not summed up, because the comparison below is exact. Adding 0.1L step by
        // step could carry a rounding error into the later values, and the last must be exactly 1.
        Advances.push_back(I * 0.1L);
    }
    EXPECT_EQ(Seen, Advances);
    EXPECT_EQ(Seen.back(), 1.0L);
    EXPECT_EQ(PlottedValues(Form).back(), 2);
}

TEST_F(GraphUnitTest, StalledPointIsPlottedAsZeroNotDropped) {
    int Made = 0;
    Form.SetEngineFactory([&Made] {
        auto Engine = std::make_unique<TCarbEngine>();
        // The count is taken from zero, so 2 means the third engine, the one for compression 5.
        // Its usual 66 becomes 0 while its neighbours 61 and 70 keep their places.
        if (Made++ == 2) {
            Engine->SetOnStroke([](TCarbEngine& Sender) {
                if (Sender.FStroke == stCompression) {
                    Sender.FOmega = -1;
                }
            });
        }
        return Engine;
    });
    ClickButton(Form.Cmp);
    EXPECT_EQ(PlottedValues(Form), (std::vector<double>{52, 61, 0, 70, 73, 75, 77, 79}));
    EXPECT_EQ(BottomAxisOf(Form)->categoriesLabels().at(2), "5");
    EXPECT_TRUE(Reports.isEmpty());
}

struct TRoundingCase {
    const char* Name;
    bool Started;
    Extended Efficiency;
    double Plotted;
};

class GraphUnitTest_Rounding : public TGraphFormTest,
                               public ::testing::WithParamInterface<TRoundingCase> {};

TEST_P(GraphUnitTest_Rounding, ValueIsEfficiencyInPercentRoundedHalvesToEven) {
    const TRoundingCase& Case = GetParam();
    Form.SetEngineFactory(
        [&Case] { return std::make_unique<TFixedEngine>(Case.Started, Case.Efficiency); });
    ClickButton(Form.PreDet);
    // Each of the eleven engines returns the same efficiency, so a single expected value fills the
    // whole sweep.
    EXPECT_EQ(PlottedValues(Form), std::vector<double>(11, Case.Plotted));
    // Values off the scale are plotted as they are; the axis does not widen.
    EXPECT_EQ(LeftAxisOf(Form)->min(), 0);
    EXPECT_EQ(LeftAxisOf(Form)->max(), 100);
}

void PrintTo(const TRoundingCase& Case, std::ostream* Out) { *Out << Case.Name; }

const TRoundingCase RoundingCases[] = {
    {"TwelveAndAHalfToTwelve", true, 0.125L, 12},
    {"ThirtySevenAndAHalfToThirtyEight", true, 0.375L, 38},
    {"SixtyTwoAndAHalfToSixtyTwo", true, 0.625L, 62},
    {"NearestToThirteenAndAHalfToFourteen", true, 0.135L, 14},
    {"AboveOneIsNotLimited", true, 1.5L, 150},
    {"BelowZeroIsNotLimited", true, -0.25L, -25},
    {"StallIgnoresTheEfficiency", false, 0.9L, 0},
};

INSTANTIATE_TEST_SUITE_P(GraphForm, GraphUnitTest_Rounding, ::testing::ValuesIn(RoundingCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(GraphUnitTest_FormRounding, HalvesInTheTableAreExact) {
    // 12.5, 37.5 and 62.5 are exact products; 13.5 is not reachable: no extended v near 0.135
    // has v * 100 == 13.5, so the nearest one stands in for it (its product lies just above).
    EXPECT_EQ(0.125L * 100, 12.5L);
    EXPECT_EQ(0.375L * 100, 37.5L);
    EXPECT_EQ(0.625L * 100, 62.5L);
    Extended Below = 0.135L;
    Extended Above = 0.135L;
    // The first pass tests 0.135L itself, and each later pass moves one representable value
    // further down and up, so 15 neighbours on either side are covered.
    for (int Ulp = 0; Ulp < 16; ++Ulp) {
        EXPECT_NE(Below * 100, 13.5L);
        EXPECT_NE(Above * 100, 13.5L);
        Below = nextafterl(Below, 0);
        Above = nextafterl(Above, 1);
    }
    EXPECT_GT(0.135L * 100, 13.5L);
}

// Fault is what the faulty engine is made to do, and Message is the exact text expected both in
// the report and in the escaping exception.
struct TFaultCase {
    const char* Name;
    TFaultingEngine::TFault Fault;
    std::string Message;
};

class GraphUnitTest_Fault : public TGraphFormTest,
                            public ::testing::WithParamInterface<TFaultCase> {
protected:
    TEngineCounts Counts;
    // Counted from zero: three engines succeed and the fourth, for compression 6, fails.
    static constexpr int FaultyPoint = 3;

    void InstallFaultingFactory() {
        // The choice of the faulty engine depends on Counts.Made, so a count left over from an
        // earlier sweep would move the fault or skip it.
        Counts = {};
        Form.SetEngineFactory([this] {
            // Read before the new engine is constructed, so it is the number of engines made so
            // far and thereby the index of this one.
            const bool Faulty = Counts.Made == FaultyPoint;
            return std::make_unique<TFaultingEngine>(Counts, Faulty ? GetParam().Fault
                                                                    : TFaultingEngine::TFault());
        });
    }
    void SetUp() override {
        TGraphFormTest::SetUp();
        InstallFaultingFactory();
    }
    // The point that fails leaves neither a value nor a label: 52, 61 and 66 stay, and there is no
    // "6" on the axis. The sweep stops there, so four engines were made, and all four must be
    // freed although the fourth one threw.
    void ExpectSweepEndedAtTheFault() {
        EXPECT_EQ(PlottedValues(Form), (std::vector<double>{52, 61, 66}));
        EXPECT_EQ(PlottedX(Form), (std::vector<double>{0, 1, 2}));
        EXPECT_EQ(BottomAxisOf(Form)->categoriesLabels(), (QStringList{"3", "4", "5"}));
        EXPECT_EQ(LabelPositions(Form), (std::vector<double>{0, 1, 2}));
        EXPECT_EQ(Form.DataSeries->name(), "КПД-сжатие");
        EXPECT_EQ(Counts.Made, FaultyPoint + 1);
        EXPECT_EQ(Counts.Freed, Counts.Made);
    }
};

TEST_P(GraphUnitTest_Fault, ClickReportsTheFaultAndKeepsTheEarlierPoints) {
    // The earlier sweep needs ordinary engines to fill the chart, so the factory from SetUp is put
    // aside here and installed again afterwards.
    Form.SetEngineFactory({});
    ClickButton(Form.PreDet); // a title and points that must all go
    InstallFaultingFactory();
    ClickButton(Form.Cmp);
    ExpectSweepEndedAtTheFault();
    EXPECT_TRUE(Form.Cmp->isChecked());
    EXPECT_EQ(Reports, QStringList{ErrorReportText(QString::fromStdString(GetParam().Message))});
    // The program carries on: the next sweep runs in full.
    Form.SetEngineFactory({});
    ClickButton(Form.PreDet);
    EXPECT_EQ(Form.DataSeries->count(), 11);
    // Still the one report from the faulty sweep; the full sweep after it adds none.
    EXPECT_EQ(Reports.size(), 1);
}

// Called directly, the handler passes the exception on to its caller and reports nothing. Only the
// route through a click turns it into a report, while the chart ends up the same either way.
TEST_P(GraphUnitTest_Fault, HandlerLetsTheFaultEscape) {
    try {
        Form.CmpClick(Form.Cmp);
        ADD_FAILURE() << "no fault escaped";
    } catch (const EMathError& Error) {
        EXPECT_EQ(Error.what(), GetParam().Message);
    }
    ExpectSweepEndedAtTheFault();
    EXPECT_TRUE(Reports.isEmpty());
}

void DivideByZero(TCarbEngine&) {
    // volatile makes the compiler read the value at run time, so the division is really carried
    // out and not folded into a constant. The two faults below rely on the same thing.
    volatile Extended Zero = 0;
    const Extended Result = 1.0L / Zero;
    Materialize(Result);
}

void MakeNaN(TCarbEngine&) {
    volatile Extended Zero = 0;
    // Zero over zero is an invalid operation, not a division by zero, hence the different message
    // in the table.
    const Extended Result = Zero / Zero;
    Materialize(Result);
}

void Overflow(TCarbEngine&) {
    volatile Extended Big = LDBL_MAX;
    const Extended Result = Big * 2;
    Materialize(Result);
}

// The next step turns an infinite energy into inf - inf inside the engine's own guard.
void InfiniteEnergy(TCarbEngine& Engine) {
    // Nothing fails at this point: the handler only plants the infinity during the power stroke,
    // and the fault arises later, while the engine is running.
    Engine.SetOnStroke([](TCarbEngine& Sender) {
        if (Sender.FStroke == stPower) {
            Sender.FEnergy = std::numeric_limits<Extended>::infinity();
        }
    });
}

void PrintTo(const TFaultCase& Case, std::ostream* Out) { *Out << Case.Name; }

// The second and last cases share a message, since 0 / 0 and inf - inf are both invalid
// operations, but they reach it by different routes: directly in the injected code, or in the
// engine's own step.
const TFaultCase FaultCases[] = {
    {"DivisionByZero", DivideByZero, "Floating point division by zero"},
    {"InvalidOperation", MakeNaN, "Invalid floating point operation"},
    {"Overflow", Overflow, "Floating point overflow"},
    {"InvalidInsideAStep", InfiniteEnergy, "Invalid floating point operation"},
};

INSTANTIATE_TEST_SUITE_P(GraphForm, GraphUnitTest_Fault, ::testing::ValuesIn(FaultCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(GraphUnitTest, SenderThatIsNoRadioButtonIsRefused) {
    QObject NotAButton;
    EXPECT_THROW(Form.CmpClick(&NotAButton), Exception);
    // The form starts with an empty series, so a count of 0 shows that the refusal came before any
    // point was plotted.
    EXPECT_EQ(Form.DataSeries->count(), 0);
}

} // namespace
