#include "ui/classroom/ModelActions.h"

#include "platform/Application.h"
#include "ui/chart/GraphUnit.h"
#include "ui/classroom/ChoiceMenu.h"
#include "ui/common/Settings.h"
#include "ui/i18n/Language.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>

#include <utility>

TModelActions::TModelActions(QWidget& Window, QMenu& Simulation, QWidget& ClientArea,
                             TEngineOptions& Options, std::function<void()> Reset)
    : QObject(&Window)
    , FSimulation(Simulation)
    , FOptions(Options)
    , FReset(std::move(Reset)) {
    CreateActions();
    // Under the scene, where no component of the window sits.
    Caption = new QLabel(&ClientArea);
    Caption->setObjectName("ModelCaption");
    Caption->setGeometry(8, 409, 250, 15); // the compression control stands to its right
    Caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    OnLanguageChange(*this, [this] { Retranslate(); });
    ShowChecked();
}

void TModelActions::CreateActions() {
    FSimulation.addSeparator();
    ModelChoice = new TChoiceMenu(
        TChoiceId::Model, FSimulation, *this,
        [this](const TChoiceRow& Row) {
            TEngineOptions Options = FOptions;
            ParseModel(Row.Name, Options.Model);
            Choose(Options);
            return true;
        },
        [this] { return QVariant(QString::fromLatin1(ModelName(FOptions.Model))); });
    FSimulation.addMenu(ModelChoice->Menu);
    GasChoice = new TChoiceMenu(
        TChoiceId::Gas, FSimulation, *this,
        [this](const TChoiceRow& Row) {
            TEngineOptions Options = FOptions;
            ParseGas(Row.Name, Options.Gas);
            Choose(Options);
            return true;
        },
        [this] { return QVariant(QString::fromLatin1(GasName(FOptions.Gas))); });
    FSimulation.addMenu(GasChoice->Menu);
    ModelMenu = ModelChoice->Menu;
    GasMenu = GasChoice->Menu;
    SpecifiedAction = ModelChoice->Items()[0];
    RefinedAction = ModelChoice->Items()[1];
    MonatomicAction = GasChoice->Items()[0];
    AirAction = GasChoice->Items()[1];
}

void TModelActions::Choose(TEngineOptions Options) {
    if (Options == FOptions) {
        ShowChecked();
        return;
    }
    Settings::Write(SettingKeys::Model, QString::fromLatin1(ModelName(Options.Model)));
    Settings::Write(SettingKeys::Gas, QString::fromLatin1(GasName(Options.Gas)));
    FOptions = Options;
    ShowChecked();
    ApplyToChart();
    FReset(); // as «Сброс», but the pause stays as it is
}

TEngineOptions TModelActions::Stored() {
    TEngineOptions Options;
    ParseModel(Settings::Read(SettingKeys::Model).toStdString(), Options.Model);
    ParseGas(Settings::Read(SettingKeys::Gas).toStdString(), Options.Gas);
    return Options;
}

QString TModelActions::Describe(TEngineOptions Options) {
    return tr("Модель: %1 · газ: %2")
        .arg(Options.Model == TModel::Refined ? tr("уточнённая") : tr("как задано"),
             Options.Gas == TGas::Air ? tr("воздух (γ = 1,4)") : tr("одноатомный (γ = 5/3)"));
}

void TModelActions::Retranslate() {
    // The menus' texts are their rows'.
    ShowChecked();
    if (GraphForm != nullptr && !GraphForm->Chart1->chart()->title().isEmpty()) {
        GraphForm->Chart1->chart()->setTitle(Describe(FOptions));
    }
}

void TModelActions::ShowChecked() {
    const TEngineOptions Options = FOptions;
    ModelChoice->ShowCurrent();
    GasChoice->ShowCurrent();
    Caption->setText(Describe(Options));
    Caption->setAccessibleName(Caption->text());
}

void TModelActions::ApplyToChart() {
    if (GraphForm == nullptr) {
        return;
    }
    // Its default engines follow the session's options; the points shown are swept again.
    if (GraphForm->Cmp->isChecked()) {
        GraphForm->CmpClick(GraphForm->Cmp);
    } else if (GraphForm->PreDet->isChecked()) {
        GraphForm->PreDetClick(GraphForm->PreDet);
    }
}
