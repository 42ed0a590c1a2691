// «Симуляция → Модель» and «Газ»: one reset with the new options that keeps the pause, the
// options shown in the three windows, remembered, and the chart's sweep as the CLI's.
#include "ui/classroom/ModelActions.h"

#include "MainUnitTestSupport.h"

#include "analysis/TraceCsv.h"
#include "cli/CliApp.h"
#include "session/Simulation.h"
#include "session/TimeControl.h"
#include "support/GraphFormScope.h"
#include "support/SettingsFileScope.h"
#include "ui/chart/GraphExport.h"
#include "ui/chart/GraphInstrument.h"
#include "ui/chart/GraphUnit.h"
#include "ui/common/Settings.h"
#include "ui/cycle/CycleWindow.h"
#include "ui/cycle/ModelNotes.h"
#include "ui/i18n/Language.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>

#include <sstream>

namespace {

struct TReplacements : TEngineObserver {
    int Replaced = 0;
    void EngineStepped(const TCarbEngine&) override {}
    void EngineReplaced(const TCarbEngine&) override { ++Replaced; }
};

// A main window with settings of its own, which the test's choices cannot leak out of.
class ModelActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        Form = std::make_unique<TMainForm>();
        Form->Timer->SetEnabled(false);
        Form->AddEngineObserver(&Log);
        OldMain = MainForm;
        MainForm = Form.get();
    }
    void TearDown() override {
        MainForm = OldMain;
        Form->RemoveEngineObserver(&Log);
        Form.reset();
    }
    TModelActions& Actions() { return *Form->Model; }
    void Tick(int Count) {
        for (int I = 0; I < Count; ++I) {
            Form->TimerTimer(Form->Timer, 0);
        }
    }

    QTemporaryDir Folder;
    TSettingsFileScope SettingsFile{Folder.filePath("settings.ini")};
    TMainForm* OldMain = nullptr;
    std::unique_ptr<TMainForm> Form;
    TReplacements Log;
};

TEST_F(ModelActionsTest, TheDefaultIsTheSpecifiedModelAndGasShownUnderTheScene) {
    EXPECT_TRUE(Form->EngineOptions == TEngineOptions{});
    EXPECT_TRUE(Form->FEngine->Options() == TEngineOptions{});
    EXPECT_TRUE(Actions().SpecifiedAction->isChecked());
    EXPECT_TRUE(Actions().MonatomicAction->isChecked());
    EXPECT_FALSE(Actions().RefinedAction->isChecked());
    EXPECT_FALSE(Actions().AirAction->isChecked());
    EXPECT_EQ(Actions().Caption->text(), "Модель: как задано · газ: одноатомный (γ = 5/3)");
    // In the client area, below the scene, clear of every other component.
    const QRect Caption = Actions().Caption->geometry();
    EXPECT_EQ(Actions().Caption->parentWidget(), Form->ClientArea);
    EXPECT_TRUE(Form->ClientArea->rect().contains(Caption));
    for (QWidget* Other : Form->ClientArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (Other != Actions().Caption && Other->isVisibleTo(Form.get())) {
            EXPECT_FALSE(Other->geometry().intersects(Caption)) << Other->metaObject()->className();
        }
    }
    // Both groups sit in «Симуляция».
    const QList<QAction*> Items = Form->Menu->Simulation->actions();
    EXPECT_TRUE(Items.contains(Actions().ModelMenu->menuAction()));
    EXPECT_TRUE(Items.contains(Actions().GasMenu->menuAction()));
}

TEST_F(ModelActionsTest, EachChoiceResetsOnceWithTheNewOptionsAndKeepsThePause) {
    const struct {
        QAction* TModelActions::*Action;
        TEngineOptions Expected;
        bool Paused;
        const char* Caption;
    } Cases[] = {
        {&TModelActions::RefinedAction,
         {TModel::Refined, TGas::Monatomic},
         true,
         "Модель: уточнённая · газ: одноатомный (γ = 5/3)"},
        {&TModelActions::AirAction,
         {TModel::Refined, TGas::Air},
         false,
         "Модель: уточнённая · газ: воздух (γ = 1,4)"},
        {&TModelActions::SpecifiedAction,
         {TModel::Specified, TGas::Air},
         true,
         "Модель: как задано · газ: воздух (γ = 1,4)"},
        {&TModelActions::MonatomicAction,
         {},
         false,
         "Модель: как задано · газ: одноатомный (γ = 5/3)"},
    };
    for (const auto& Case : Cases) {
        Tick(30);
        if (Form->Time->Paused() != Case.Paused) {
            Form->Time->TogglePause();
        }
        Log.Replaced = 0;
        (Actions().*Case.Action)->trigger();
        EXPECT_EQ(Log.Replaced, 1) << Case.Caption;
        EXPECT_EQ(Form->Time->Paused(), Case.Paused) << Case.Caption;
        EXPECT_TRUE(Form->FEngine->Options() == Case.Expected) << Case.Caption;
        EXPECT_EQ(Form->FEngine->FStroke, stIntake);
        EXPECT_EQ(Form->FEngine->FTime, 0);
        EXPECT_TRUE((Actions().*Case.Action)->isChecked());
        EXPECT_EQ(Actions().Caption->text(), Case.Caption);
        // The same choice again changes nothing.
        (Actions().*Case.Action)->trigger();
        EXPECT_EQ(Log.Replaced, 1) << Case.Caption;
        // Remembered: a window made now starts with them.
        TMainForm Next;
        EXPECT_TRUE(Next.FEngine->Options() == Case.Expected) << Case.Caption;
        EXPECT_EQ(Next.Model->Caption->text(), Case.Caption);
    }
}

TEST_F(ModelActionsTest, TheChartsSweepIsTheCliSweepWithTheOptions) {
    TGraphForm Chart(&Form->Session());
    const TGraphFormScope Scope(Chart);
    Chart.Cmp->setChecked(true);
    for (const auto& [Model, Gas] : std::vector<std::pair<TModel, TGas>>{
             {TModel::Refined, TGas::Air}, {TModel::Specified, TGas::Air}, {}}) {
        Actions().Choose({Model, Gas});
        std::ostringstream Out, Err;
        ASSERT_EQ(
            RunCli({"sweep", "compression", "--model", ModelName(Model), "--gas", GasName(Gas)},
                   Out, Err),
            0);
        // The file the chart window exports is the tool's output, byte for byte.
        EXPECT_EQ(GraphCsv(*Chart.Instrument).toStdString(), Out.str())
            << ModelName(Model) << ' ' << GasName(Gas);
        std::istringstream Rows(Out.str());
        std::string Row;
        std::getline(Rows, Row); // the header
        for (int I = 0; std::getline(Rows, Row); ++I) {
            // value is the seventh field.
            std::string Field = Row;
            for (int K = 0; K < 6; ++K) {
                Field = Field.substr(Field.find(',') + 1);
            }
            Field = Field.substr(0, Field.find(','));
            ASSERT_LT(I, Chart.DataSeries->count());
            EXPECT_EQ(Chart.DataSeries->at(I).y(), std::stod(Field)) << ModelName(Model) << I;
        }
        EXPECT_EQ(Chart.Chart1->chart()->title(), TModelActions::Describe({Model, Gas}));
        // The ideal curve's note gives the gas's gamma.
        EXPECT_EQ(Chart.Instrument->GammaNote->text().contains("γ&nbsp;=&nbsp;1,4"),
                  Gas == TGas::Air);
        EXPECT_EQ(Chart.Instrument->GammaNote->text().contains("γ&nbsp;=&nbsp;5/3"),
                  Gas == TGas::Monatomic);
    }
}

// The window's efficiency readout is the engine's own, taken before a refined blowdown.
TEST_F(ModelActionsTest, TheEfficiencyReadoutIsTheEnginesInEveryCombination) {
    Form->Speed->setValue(100);
    for (const TEngineOptions Options :
         {TEngineOptions{TModel::Refined, TGas::Air},
          TEngineOptions{TModel::Refined, TGas::Monatomic},
          TEngineOptions{TModel::Specified, TGas::Air}, TEngineOptions{}}) {
        Actions().Choose(Options);
        for (int I = 0; I < 30 && Form->FEngine->FEfficiency == 0; ++I) {
            Tick(1);
        }
        ASSERT_GT(Form->FEngine->FEfficiency, 0);
        EXPECT_EQ(Form->FEfficiency, Form->FEngine->FEfficiency);
    }
}

TEST_F(ModelActionsTest, TheCycleWindowShowsTheOptionsAndTheSpecifiedModelsNotes) {
    TCycleWindow Cycle(Form->Session(), *Form);
    Cycle.show();
    Form->Speed->setValue(100);
    Tick(25); // past the end of the first cycle
    Cycle.Refresh();
    const QString Specified = Cycle.ModelNotes->text();
    EXPECT_TRUE(Specified.startsWith("Модель: как задано · газ: одноатомный (γ = 5/3)"));
    EXPECT_TRUE(Specified.contains("КПД выше идеального")) << Specified.toStdString();
    EXPECT_TRUE(Specified.contains("«Уточнённая»")) << Specified.toStdString();
    EXPECT_TRUE(Specified.contains("Насосная работа")) << Specified.toStdString();
    Actions().Choose({TModel::Refined, TGas::Air});
    Cycle.Refresh();
    EXPECT_EQ(Cycle.ModelNotes->text(), "Модель: уточнённая · газ: воздух (γ = 1,4)");
    Tick(25);
    Cycle.Refresh();
    // The refined model meets the bound and has no pumping loop to explain.
    EXPECT_EQ(Cycle.ModelNotes->text(), "Модель: уточнённая · газ: воздух (γ = 1,4)");
}

// A change of options reaches every window that shows them through the session's event, with no
// window reaching another through a global: the chart sweeps again, the cycle window's notes and
// the caption under the scene name the new options, also when the session is told directly.
TEST_F(ModelActionsTest, EveryWindowShowingTheOptionsFollowsTheSessionsEvent) {
    TGraphForm* const OldGraph = GraphForm;
    GraphForm = nullptr;
    {
        TGraphForm Chart(&Form->Session());
        TCycleWindow Cycle(Form->Session(), *Form);
        Chart.PreDet->setChecked(true);
        const double Before = Chart.DataSeries->at(0).y();
        TEngineOptions Options;
        Options.ExactAdiabats = Options.AtmosphericCharge = true;
        Options.Gas = TGas::Air;
        ASSERT_TRUE(Form->Session().SetOptions(Options));
        const QString Said = QString::fromUtf8("Модель: точные адиабаты + заряд при 1 атм · газ: "
                                               "воздух (γ = 1,4)");
        EXPECT_EQ(Chart.Chart1->chart()->title(), Said);
        EXPECT_NE(Chart.DataSeries->at(0).y(), Before);
        EXPECT_EQ(Chart.DataSeries->count(), SweepPointCount(TSweepKind::Advance));
        EXPECT_EQ(Cycle.ModelNotes->text(), Said);
        EXPECT_EQ(Actions().Caption->text(), Said);
        EXPECT_FALSE(Actions().AirAction->isChecked() == Actions().MonatomicAction->isChecked());
        EXPECT_TRUE(Actions().AirAction->isChecked());
        // The chart's title follows the language on its own.
        ASSERT_TRUE(SetLanguage(TLanguage::English));
        EXPECT_EQ(
            Chart.Chart1->chart()->title(),
            QString::fromUtf8("Model: exact adiabats + charge at 1 atm · gas: air (γ = 1.4)"));
        ASSERT_TRUE(SetLanguage(TLanguage::Russian));
        EXPECT_EQ(Chart.Chart1->chart()->title(), Said);
        // Through the menu: the same path, then the reset.
        Actions().Choose({TModel::Specified, TGas::Monatomic});
        EXPECT_EQ(Chart.DataSeries->at(0).y(), Before);
        EXPECT_EQ(Chart.Chart1->chart()->title(), TModelActions::Describe({}));
    }
    GraphForm = OldGraph;
}

} // namespace
