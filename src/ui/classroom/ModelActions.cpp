/*
 * Turns the menu choices of model and gas into changes of engine options shared with the rest of
 * the window. An action copies the options in force, changes one field and passes the copy to
 * Choose, which remembers it, writes it back through the FOptions reference, updates the marks and
 * the caption, has an open chart sweep again and calls the reset. Menus and actions are created
 * without text; Retranslate names them.
 */
#include "ui/classroom/ModelActions.h"

#include "platform/Application.h"
#include "ui/chart/GraphUnit.h"
#include "ui/common/Settings.h"
#include "ui/i18n/Language.h"

#include <QAction>
#include <QActionGroup>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>

#include <utility>

namespace {

// The group is exclusive, as QActionGroup is by default, so checking one of its actions unchecks
// the others.
QAction* NewChoice(QMenu* Menu, QActionGroup* Group) {
    QAction* Action = Menu->addAction(QString());
    Action->setCheckable(true);
    Group->addAction(Action);
    return Action;
}

} // namespace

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
    // Registered only once the menus and the caption exist, because Retranslate writes to them.
    OnLanguageChange(*this, [this] { Retranslate(); });
    ShowChecked();
}

void TModelActions::CreateActions() {
    QMenu* Simulation = &FSimulation;
    Simulation->addSeparator();
    ModelMenu = Simulation->addMenu(QString());
    auto* Models = new QActionGroup(this);
    SpecifiedAction = NewChoice(ModelMenu, Models);
    RefinedAction = NewChoice(ModelMenu, Models);
    GasMenu = Simulation->addMenu(QString());
    auto* Gases = new QActionGroup(this);
    MonatomicAction = NewChoice(GasMenu, Gases);
    AirAction = NewChoice(GasMenu, Gases);
    const auto Bind = [this](QAction* Action, auto Change) {
        // triggered follows a user's choice and not setChecked(), so ShowChecked can set the marks
        // without coming back here.
        connect(Action, &QAction::triggered, this, [this, Change] {
            CallHandler([this, Change] {
                // A copy, because Choose compares it with FOptions: changed in place, the two
                // would be equal and nothing would restart. The other field is kept, so picking
                // air under the refined model gives the refined model with air.
                TEngineOptions Options = FOptions;
                Change(Options);
                Choose(Options);
            });
        });
    };
    Bind(SpecifiedAction, [](TEngineOptions& O) { O.Model = TModel::Specified; });
    Bind(RefinedAction, [](TEngineOptions& O) { O.Model = TModel::Refined; });
    Bind(MonatomicAction, [](TEngineOptions& O) { O.Gas = TGas::Monatomic; });
    Bind(AirAction, [](TEngineOptions& O) { O.Gas = TGas::Air; });
}

void TModelActions::Choose(TEngineOptions Options) {
    // Picking the item already in force ends here, with no restart and nothing written.
    if (Options == FOptions) {
        ShowChecked();
        return;
    }
    Settings::Write(SettingKeys::Model, QString::fromLatin1(ModelName(Options.Model)));
    Settings::Write(SettingKeys::Gas, QString::fromLatin1(GasName(Options.Gas)));
    // Must come before the chart and the reset, which would otherwise start again with the
    // previous options.
    FOptions = Options;
    ShowChecked();
    ApplyToChart();
    FReset(); // as «Сброс», but the pause stays as it is
}

TEngineOptions TModelActions::Stored() {
    // Starts from the defaults; the model and the gas are then read independently of each other.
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
    ModelMenu->setTitle(tr("&Модель"));
    SpecifiedAction->setText(tr("&Как задано"));
    RefinedAction->setText(tr("&Уточнённая"));
    GasMenu->setTitle(tr("&Газ"));
    MonatomicAction->setText(tr("&Одноатомный (γ = 5/3)"));
    AirAction->setText(tr("&Воздух (γ = 1,4)"));
    ShowChecked();
    // GraphForm is null while there is no chart window. An empty title stays empty; only a
    // description already shown is put into the new language.
    if (GraphForm != nullptr && !GraphForm->Chart1->chart()->title().isEmpty()) {
        GraphForm->Chart1->chart()->setTitle(Describe(FOptions));
    }
}

void TModelActions::ShowChecked() {
    const TEngineOptions Options = FOptions;
    SpecifiedAction->setChecked(Options.Model == TModel::Specified);
    RefinedAction->setChecked(Options.Model == TModel::Refined);
    MonatomicAction->setChecked(Options.Gas == TGas::Monatomic);
    AirAction->setChecked(Options.Gas == TGas::Air);
    Caption->setText(Describe(Options));
    Caption->setAccessibleName(Caption->text());
}

void TModelActions::ApplyToChart() {
    if (GraphForm == nullptr) {
        return;
    }
    // Its default engines follow the session's options; the points shown are swept again.
    if (GraphForm->Cmp->isChecked()) {
        // The button is already checked, so its handler is called directly, as if it had been
        // picked again. With neither button checked there is nothing to sweep.
        GraphForm->CmpClick(GraphForm->Cmp);
    } else if (GraphForm->PreDet->isChecked()) {
        GraphForm->PreDetClick(GraphForm->PreDet);
    }
}
