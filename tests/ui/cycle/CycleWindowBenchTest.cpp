// The cycle window on the test bench: the bench's loop on the diagram, its figures from the
// BenchFigures table and the fuel's energy split by BenchBalanceParts, in place of the other
// models' balance, ideal cycle and pins; leaving the bench brings those back.
#include "ui/cycle/CycleWindow.h"

#include "MainUnitTestSupport.h"

#include "analysis/BenchFigures.h"
#include "session/Simulation.h"
#include "support/SettingsFileScope.h"
#include "support/TestOutput.h"
#include "ui/classroom/ModelActions.h"
#include "ui/cycle/BenchFiguresView.h"
#include "ui/cycle/CycleBalanceView.h"
#include "ui/cycle/CycleDiagram.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>

namespace {

class CycleWindowBenchTest : public MainFormTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        MainFormTest::SetUp();
        Window = InstallCycleWindow(*Form);
        Window->Open();
        Form->PreDet->setValue(4); // 24° before top dead centre
        Form->Model->BenchAction->trigger();
        Form->Speed->setValue(100);
    }
    void TearDown() override {
        Window.reset();
        MainFormTest::TearDown();
    }
    const TBenchEngine& Bench() { return *Form->Session().Bench(); }
    // The coalesced redraw and the layout it may ask for.
    static void Settle() {
        for (int I = 0; I < 3; ++I) {
            QCoreApplication::processEvents();
        }
    }
    void TickCycles(int Count) {
        const long long Target = Bench().CompletedCycles() + Count;
        for (int I = 0; I < 1000 && Bench().CompletedCycles() < Target; ++I) {
            Tick();
        }
        Settle();
    }

    QTemporaryDir Folder;
    TSettingsFileScope SettingsFile{Folder.filePath("settings.ini")};
    std::unique_ptr<TCycleWindow> Window;
};

TEST_F(CycleWindowBenchTest, ShowsTheBenchsFiguresAndBalanceInPlaceOfTheOthers) {
    EXPECT_TRUE(Window->BenchFigures->isVisible());
    EXPECT_FALSE(Window->Balance->isVisible());
    EXPECT_FALSE(Window->ShowIdeal->isVisible());
    EXPECT_FALSE(Window->PinButton->isVisible());
    EXPECT_EQ(Window->BenchFigures->Value(0), "—");
    TickCycles(3);
    ASSERT_EQ(Bench().CompletedCycles(), 3);
    const TBenchCycle& Cycle = Bench().LastCycle();
    const auto Figures = BenchFigures();
    for (std::size_t I = 0; I < Figures.size(); ++I) {
        const std::optional<double> Value = BenchFigureValue(Figures[I], Cycle);
        ASSERT_TRUE(Value.has_value()) << Figures[I].Column;
        EXPECT_EQ(Window->BenchFigures->Value(I), ShownFigure(*Value, Figures[I].Digits))
            << Figures[I].Column;
        EXPECT_EQ(Window->BenchFigures->Name(I), QString::fromUtf8(Figures[I].Title));
    }
    // The fuel's energy, split into its parts; the bar labels them.
    const QStringList Texts = Window->BenchFigures->BalanceTexts();
    const auto Parts = BenchBalanceParts();
    ASSERT_EQ(Texts.size(), static_cast<qsizetype>(Parts.size()));
    for (std::size_t I = 0; I < Parts.size(); ++I) {
        EXPECT_EQ(Texts[static_cast<qsizetype>(I)],
                  QString::fromUtf8(Parts[I].Title) + ' ' +
                      HeatShare(Parts[I].Get(Cycle), Cycle.FuelEnergy));
    }
    Window->BenchFigures->Bar()->repaint();
    EXPECT_TRUE(Window->BenchFigures->Bar()->Labels()[0].startsWith("тормоз"));
    // The diagram draws the bench's last loop, a point a crank step.
    EXPECT_EQ(Window->Recorder().LastComplete().Samples.size(),
              static_cast<std::size_t>(BenchModel::StepsPerCycle));
    EXPECT_FALSE(Window->Diagram->HasIdeal());
    EXPECT_DOUBLE_EQ(Window->Recorder().LastComplete().Marks.PvWork, Cycle.NetWork);
    Window->grab().toImage().save(TestOutputPath("cyclewindow-bench.png"));
}

TEST_F(CycleWindowBenchTest, LeavingTheBenchBringsBackTheBalance) {
    TickCycles(1);
    Form->Model->SpecifiedAction->trigger();
    Settle();
    EXPECT_FALSE(Window->BenchFigures->isVisible());
    EXPECT_TRUE(Window->Balance->isVisible());
    EXPECT_TRUE(Window->ShowIdeal->isVisible());
    EXPECT_TRUE(Window->PinButton->isVisible());
    EXPECT_FALSE(Window->Recorder().HasComplete());
}

} // namespace
