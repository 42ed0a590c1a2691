#include "ui/classroom/ModelActions.h"

#include "platform/Application.h"
#include "session/Simulation.h"
#include "ui/classroom/ChoiceMenu.h"
#include "ui/common/Announce.h"
#include "ui/common/ModelTexts.h"
#include "ui/common/Settings.h"
#include "ui/i18n/Language.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

#include <utility>

TModelActions::TModelActions(QWidget& Window, QMenu& Simulation, QWidget& ClientArea,
                             TSimulation& Session, std::function<void()> Reset)
    : QObject(&Window)
    , FSimulation(Simulation)
    , FSession(Session)
    , FReset(std::move(Reset)) {
    CreateActions();
    // Under the scene, where no component of the window sits.
    Caption = new QLabel(&ClientArea);
    Caption->setObjectName("ModelCaption");
    Caption->setGeometry(8, 409, 250, 15); // the compression control stands to its right
    Caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    OnLanguageChange(*this, [this] { Retranslate(); });
    ShowChecked();
    FSession.AddObserver(this);
}

TModelActions::~TModelActions() { FSession.RemoveObserver(this); }

void TModelActions::CreateActions() {
    FSimulation.addSeparator();
    ModelChoice = new TChoiceMenu(
        TChoiceId::Model, FSimulation, *this,
        [this](const TChoiceRow& Row) {
            if (std::string(Row.Name) == "bench") {
                ChooseBench(FSession.BenchOptions());
                return false; // each run starts on the other models
            }
            TEngineOptions Options = FSession.Options();
            ParseModel(Row.Name, Options);
            Choose(Options);
            return true;
        },
        [this] {
            return QVariant(QString::fromStdString(
                FSession.BenchChosen() ? std::string("bench") : ModelName(FSession.Options())));
        });
    FSimulation.addMenu(ModelChoice->Menu);
    GasChoice = new TChoiceMenu(
        TChoiceId::Gas, FSimulation, *this,
        [this](const TChoiceRow& Row) {
            TEngineOptions Options = FSession.Options();
            ParseGas(Row.Name, Options.Gas);
            Choose(Options);
            return true;
        },
        [this] { return QVariant(QString::fromLatin1(GasName(FSession.Options().Gas))); });
    FSimulation.addMenu(GasChoice->Menu);
    ModelMenu = ModelChoice->Menu;
    GasMenu = GasChoice->Menu;
    SpecifiedAction = ModelChoice->Items()[0];
    RefinedAction = ModelChoice->Items()[1];
    BenchAction = ModelChoice->Items()[2];
    CreateBenchActions();
    MonatomicAction = GasChoice->Items()[0];
    AirAction = GasChoice->Items()[1];
}

void TModelActions::Choose(TEngineOptions Options) {
    if (Options == FSession.Options() && !FSession.BenchChosen()) {
        ShowChecked();
        return;
    }
    // Remembered first, as a sweep the chart makes again may fail.
    Settings::Write(SettingKeys::Model, QString::fromStdString(ModelName(Options)));
    Settings::Write(SettingKeys::Gas, QString::fromLatin1(GasName(Options.Gas)));
    FSession.ChooseBench(std::nullopt);
    FSession.SetOptions(Options);
    ShowChecked(); // options equal to those in force (leaving the bench) tell no observer
    FReset();      // as «Сброс», but the pause stays as it is
    Announce(Caption, Caption->text()); // a reader hears which model now runs
}

void TModelActions::EngineOptionsChanged(const TEngineOptions&) { ShowChecked(); }

TEngineOptions TModelActions::Stored() {
    TEngineOptions Options;
    ParseModel(Settings::Read(SettingKeys::Model).toStdString(), Options);
    ParseGas(Settings::Read(SettingKeys::Gas).toStdString(), Options.Gas);
    return Options;
}

QString TModelActions::Describe(TEngineOptions Options) { return ModelTexts::Describe(Options); }

void TModelActions::Retranslate() {
    // The menus' texts are their rows'.
    RetranslateBench();
    ShowChecked();
}

void TModelActions::ShowChecked() {
    const TEngineOptions& Options = FSession.Options();
    ModelChoice->ShowCurrent();
    GasChoice->ShowCurrent();
    ShowBenchChecked();
    Caption->setText(FSession.BenchChosen() ? BenchCaption(FSession.BenchOptions())
                                            : Describe(Options));
    // The caption under the scene is short; its hint names the parts that are off.
    Caption->setToolTip(FSession.BenchChosen() ? DescribeBench(FSession.BenchOptions())
                                               : QString());
    Caption->setAccessibleName(Caption->text());
}
