#include "ui/classroom/ModelActions.h"

#include "platform/Application.h"
#include "session/Simulation.h"
#include "ui/common/ModelTexts.h"
#include "ui/common/Settings.h"
#include "ui/i18n/Language.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>

#include <utility>

namespace {

QAction* NewChoice(QMenu* Menu, QActionGroup* Group) {
    QAction* Action = Menu->addAction(QString());
    Action->setCheckable(true);
    Group->addAction(Action);
    return Action;
}

} // namespace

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
        connect(Action, &QAction::triggered, this, [this, Change] {
            CallHandler([this, Change] {
                TEngineOptions Options = FSession.Options();
                Change(Options);
                Choose(Options);
            });
        });
    };
    Bind(SpecifiedAction, [](TEngineOptions& O) { O = TEngineOptions(TModel::Specified, O.Gas); });
    Bind(RefinedAction, [](TEngineOptions& O) { O = TEngineOptions(TModel::Refined, O.Gas); });
    Bind(MonatomicAction, [](TEngineOptions& O) { O.Gas = TGas::Monatomic; });
    Bind(AirAction, [](TEngineOptions& O) { O.Gas = TGas::Air; });
}

void TModelActions::Choose(TEngineOptions Options) {
    if (Options == FSession.Options()) {
        ShowChecked();
        return;
    }
    // Remembered first, as a sweep the chart makes again may fail.
    Settings::Write(SettingKeys::Model, QString::fromStdString(ModelName(Options)));
    Settings::Write(SettingKeys::Gas, QString::fromLatin1(GasName(Options.Gas)));
    FSession.SetOptions(Options);
    FReset(); // as «Сброс», but the pause stays as it is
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
    ModelMenu->setTitle(tr("&Модель"));
    SpecifiedAction->setText(tr("&Как задано"));
    RefinedAction->setText(tr("&Уточнённая"));
    GasMenu->setTitle(tr("&Газ"));
    MonatomicAction->setText(tr("&Одноатомный (γ = 5/3)"));
    AirAction->setText(tr("&Воздух (γ = 1,4)"));
    ShowChecked();
}

void TModelActions::ShowChecked() {
    const TEngineOptions& Options = FSession.Options();
    const std::optional<TModel> Preset = PresetOf(Options);
    SpecifiedAction->setChecked(Preset == TModel::Specified);
    RefinedAction->setChecked(Preset == TModel::Refined);
    MonatomicAction->setChecked(Options.Gas == TGas::Monatomic);
    AirAction->setChecked(Options.Gas == TGas::Air);
    Caption->setText(Describe(Options));
    Caption->setAccessibleName(Caption->text());
}
