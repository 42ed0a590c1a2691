// What each sweep holds fixed, where the main window's engine lies against the curve shown, the
// sweeps at the main window's settings, and the advance sweep's ideal cycle with its heat added
// at the spark.
#include "GraphUnitSupport.h"

#include "analysis/IdealCycle.h"
#include "analysis/SweepFigures.h"
#include "session/Simulation.h"
#include "support/SettingsFileScope.h"
#include "ui/chart/ChartAccess.h"
#include "ui/chart/GraphInstrument.h"
#include "ui/common/NumberFormat.h"
#include "ui/main/MainUnit.h"

#include <QCheckBox>
#include <QGraphicsEllipseItem>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QLegendMarker>
#include <QTabBar>
#include <QTemporaryDir>

#include <optional>

namespace {

class TGraphSweepSettingsTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    TSettingsFileScope Scope{Dir.filePath("settings.ini")};
    TProgramFont Font;
    TMainForm Main;
    std::unique_ptr<TGraphForm> Form;
    TErrorReportGuard Reports{[](const QString& Text) { ADD_FAILURE() << Text.toStdString(); }};

    void SetUp() override {
        Main.Timer->SetEnabled(false);
        Form = std::make_unique<TGraphForm>(&Main.Session());
        Form->show();
        QCoreApplication::processEvents();
    }
    TGraphInstrument& Instrument() { return *Form->Instrument; }
    // The main window's engine at ratio R, advance A and throttle T (as its sliders set them).
    void Drive(Extended R, int AdvanceTenths, int ThrottleTenths) {
        Main.FEngine->SetCompression(R);
        Main.Session().SetAdvance(AdvanceTenths * 0.1L);
        Main.Session().SetThrottle(ThrottleTenths * 0.1L);
    }
    void Run(TSweepKind Kind) {
        ClickButton(Kind == TSweepKind::Compression ? Form->PreDet : Form->Cmp);
        ClickButton(Kind == TSweepKind::Compression ? Form->Cmp : Form->PreDet);
    }
};

// A fresh engine's point of Kind's sweep, given the held settings first when there are any.
TSweepFigures FreshPoint(TSweepKind Kind, int Index, std::optional<TSweepSettings> Held) {
    TObservedEngine Engine;
    if (Held) {
        HoldSweepSettings(Kind, *Held, Engine);
    }
    return RunSweepFigures(Kind, Index, Engine);
}

struct TNowCase {
    const char* Name;
    TSweepKind Kind;
    Extended Ratio;
    int Advance;  // tenths
    int Throttle; // tenths
    bool Live;    // «Развёртка при текущих настройках»
    std::optional<int> Ring;
    const char* Held; // with "." for the decimal separator
    const char* Note; // empty when the ring is drawn
};

void PrintTo(const TNowCase& Case, std::ostream* Out) { *Out << Case.Name; }

QString InLocale(const char* Text) {
    return QString::fromUtf8(Text).replace('.', QLocale().decimalPoint());
}

const TNowCase NowCases[] = {
    {"AdvanceAtRatio8", TSweepKind::Advance, 8, 5, 10, false, std::nullopt, "при ε = 6, Г = 100 %",
     "сейчас: ε = 8, Д = 50 %, Г = 100 % — не на этой кривой"},
    {"AdvanceAtRatio6", TSweepKind::Advance, 6, 5, 10, false, 5, "при ε = 6, Г = 100 %", ""},
    {"AdvanceAtThrottle70", TSweepKind::Advance, 6, 5, 7, false, std::nullopt,
     "при ε = 6, Г = 100 %", "сейчас: ε = 6, Д = 50 %, Г = 70 % — не на этой кривой"},
    {"CompressionAtAdvance50", TSweepKind::Compression, 8, 5, 10, false, std::nullopt,
     "при Д = 0 %, Г = 100 %", "сейчас: ε = 8, Д = 50 %, Г = 100 % — не на этой кривой"},
    {"CompressionAtAdvance0", TSweepKind::Compression, 8, 0, 10, false, 5, "при Д = 0 %, Г = 100 %",
     ""},
    {"CompressionAtRatio8_5", TSweepKind::Compression, 8.5L, 0, 10, false, std::nullopt,
     "при Д = 0 %, Г = 100 %", "сейчас: ε = 8.5, Д = 0 %, Г = 100 % — не на этой кривой"},
    {"LiveAdvance", TSweepKind::Advance, 8, 5, 7, true, 5, "при ε = 8, Г = 70 %", ""},
    {"LiveCompression", TSweepKind::Compression, 8, 5, 7, true, 5, "при Д = 50 %, Г = 70 %", ""},
    {"LiveCompressionAtRatio8_5", TSweepKind::Compression, 8.5L, 5, 7, true, std::nullopt,
     "при Д = 50 %, Г = 70 %", "сейчас: ε = 8.5, Д = 50 %, Г = 70 % — не на этой кривой"},
};

class GraphSweepSettingsTest_Now : public TGraphSweepSettingsTest,
                                   public ::testing::WithParamInterface<TNowCase> {};

TEST_P(GraphSweepSettingsTest_Now,
       TheRingStandsOnlyWhereTheEngineIsOnTheCurveAndTheChartSaysWhatItHolds) {
    const TNowCase& Case = GetParam();
    Instrument().LiveBox->setChecked(Case.Live);
    Drive(Case.Ratio, Case.Advance, Case.Throttle);
    Run(Case.Kind);
    EXPECT_EQ(Instrument().NowIndex(), Case.Ring);
    EXPECT_EQ(Instrument().NowMark()->isVisible(), Case.Ring.has_value());
    const QString Held = InLocale(Case.Held);
    EXPECT_EQ(Instrument().HeldText(), Held);
    EXPECT_EQ(Instrument().HeldItem()->text(), Held);
    EXPECT_TRUE(Instrument().HeldItem()->isVisible());
    // Numbers and units are kept together where the note breaks.
    const QString Note = InLocale(Case.Note)
                             .replace(QStringLiteral(" %"), QStringLiteral("\u00A0%"))
                             .replace(QStringLiteral(" = "), QStringLiteral("\u00A0=\u00A0"));
    EXPECT_EQ(Instrument().NowNoteText(), Note);
    EXPECT_EQ(Instrument().NowNote->text(), Note);
    EXPECT_EQ(Instrument().NowNote->isVisible(), !Note.isEmpty());
    // A screen reader hears the same: the note, then what the sweep holds.
    const QString Description = ChartDescription(*Form);
    EXPECT_TRUE(Description.endsWith(QStringLiteral("Развёртка ") + Held))
        << Description.toStdString();
    EXPECT_EQ(Description.contains(Note), true);

    // Every point is a fresh engine's: unchanged with the box off, at the held settings with it on.
    std::optional<TSweepSettings> Hold;
    if (Case.Live) {
        Hold = TSweepSettings{Case.Ratio, Case.Advance * 0.1L, Case.Throttle * 0.1L};
    }
    const auto& Shown = Instrument().Figures();
    ASSERT_EQ(static_cast<int>(Shown.size()), SweepPointCount(Case.Kind));
    for (int Index = 0; Index < SweepPointCount(Case.Kind); ++Index) {
        const TSweepFigures Fresh = FreshPoint(Case.Kind, Index, Hold);
        EXPECT_EQ(Shown[Index].Point.Efficiency, Fresh.Point.Efficiency) << Index;
        EXPECT_EQ(Form->DataSeries->at(Index).y(), static_cast<double>(Fresh.Point.Value));
        EXPECT_EQ(Shown[Index].SparkIdealEfficiency, Fresh.SparkIdealEfficiency);
    }
}

INSTANTIATE_TEST_SUITE_P(GraphForm, GraphSweepSettingsTest_Now, ::testing::ValuesIn(NowCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The box is off at first, remembered when changed, and the sweep shown is made again at once.
TEST_F(TGraphSweepSettingsTest, TheLiveSweepIsOffAtFirstRememberedAndSweepsAgain) {
    EXPECT_FALSE(Instrument().LiveBox->isChecked());
    Drive(8, 5, 10);
    Run(TSweepKind::Advance);
    EXPECT_EQ(Instrument().Held().Compression, 6);
    Instrument().LiveBox->click();
    EXPECT_EQ(Instrument().Held().Compression, 8);
    EXPECT_EQ(Instrument().NowIndex(), 5);
    EXPECT_TRUE(Settings::Read(SettingKeys::ChartLiveSweep));
    TGraphForm Again(&Main.Session());
    EXPECT_TRUE(Again.Instrument->LiveBox->isChecked());
    // A setting changed while the window was closed is swept again when it opens.
    Form->hide();
    Drive(9, 5, 10);
    Form->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(Instrument().Held().Compression, 9);
    EXPECT_EQ(Instrument().NowIndex(), 5);
    Instrument().LiveBox->click();
    EXPECT_FALSE(Settings::Read(SettingKeys::ChartLiveSweep));
    EXPECT_EQ(Instrument().Held().Compression, 6);
    EXPECT_FALSE(Instrument().NowMark()->isVisible());
}

// Tab reaches it right after the mode buttons, Space ticks it, and its caption has a letter.
TEST_F(TGraphSweepSettingsTest, TheKeyboardReachesTheLiveSweep) {
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    EXPECT_FALSE(QKeySequence::mnemonic(Instrument().LiveBox->text()).isEmpty());
    Form->PreDet->setFocus();
    QTest::keyClick(Form->PreDet, Qt::Key_Tab);
    ASSERT_TRUE(Instrument().LiveBox->hasFocus());
    QTest::keyClick(Instrument().LiveBox, Qt::Key_Space);
    EXPECT_TRUE(Instrument().LiveBox->isChecked());
    EXPECT_EQ(Instrument().LiveBox->accessibleName(),
              QStringLiteral("Развёртка при текущих настройках"));
}

// On the advance sweep, beside the level Otto line: the ideal cycle with its heat added at the
// spark, named beside its curve (the legend has no room), with its value in the tooltip.
TEST_F(TGraphSweepSettingsTest, TheAdvanceSweepDrawsTheIdealCycleWithHeatAddedAtTheSpark) {
    QChart* Chart = Form->Chart1->chart();
    Run(TSweepKind::Advance);
    EXPECT_FALSE(Chart->series().contains(Instrument().SparkSeries));
    Instrument().IdealBox->setChecked(true);
    ASSERT_TRUE(Chart->series().contains(Instrument().SparkSeries));
    ASSERT_TRUE(Chart->series().contains(Instrument().IdealSeries));
    QLineSeries* Spark = Instrument().SparkSeries;
    ASSERT_EQ(Spark->count(), 11);
    for (int Index = 0; Index < 11; ++Index) {
        EXPECT_EQ(Spark->at(Index).y(),
                  static_cast<double>(SparkIdealEfficiency(6, Index * 0.1L) * 100));
        EXPECT_EQ(Instrument().IdealSeries->at(Index).y(),
                  static_cast<double>(OttoEfficiency(6) * 100));
    }
    EXPECT_NEAR(Spark->at(1).y(), 60.31, 0.005);
    EXPECT_NEAR(Spark->at(3).y(), 44.21, 0.005);
    EXPECT_NEAR(Spark->at(6).y(), 23.69, 0.005);
    EXPECT_EQ(Spark->name(), "Идеальный цикл с подводом теплоты при искре");
    for (const QLegendMarker* Marker : Chart->legend()->markers(Spark)) {
        EXPECT_FALSE(Marker->isVisible());
    }
    ASSERT_TRUE(Instrument().SparkName()->isVisible());
    EXPECT_EQ(Instrument().SparkName()->text().replace('\n', ' '), Spark->name());
    EXPECT_TRUE(Chart->plotArea().contains(
        Instrument().SparkName()->mapRectToParent(Instrument().SparkName()->boundingRect())));
    EXPECT_TRUE(Instrument().TipFor(Spark, 3).contains(
        InLocale("Идеальный цикл с подводом теплоты при искре: 44.2 %")));
    EXPECT_TRUE(ChartDescription(*Form).contains(Spark->name() + ": при 0% — "));
    // Not on the compression sweep, nor on the temperature tab.
    Run(TSweepKind::Compression);
    EXPECT_FALSE(Chart->series().contains(Spark));
    EXPECT_FALSE(Instrument().SparkName()->isVisible());
    Run(TSweepKind::Advance);
    Form->Tabs->setCurrentIndex(1);
    EXPECT_FALSE(Chart->series().contains(Spark));
    EXPECT_FALSE(Instrument().SparkName()->isVisible());
}

} // namespace
