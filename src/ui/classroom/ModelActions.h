#pragma once

// The model and gas the window's engine is built with: «Симуляция → Модель» and «Симуляция →
// Газ», each a checkable group remembered with the settings, and a caption under the scene that
// says which are in force. A choice goes to the session (TSimulation::SetOptions), whose event
// every window showing the options follows, this caption too; then the window starts over as
// «Сброс» does, keeping the pause.

#include "engine/EngineOptions.h"
#include "engine/bench/BenchOptions.h"
#include "session/EngineObserver.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QWidget;
class TChoiceMenu;
class TSimulation;

class TModelActions : public QObject, public TEngineObserver {
    Q_OBJECT
public:
    // For the main window Window: the menus go into its «Симуляция» (Simulation), the caption
    // into its ClientArea. It watches Session until destroyed; Reset starts the window over as
    // «Сброс» does, keeping the pause.
    TModelActions(QWidget& Window, QMenu& Simulation, QWidget& ClientArea, TSimulation& Session,
                  std::function<void()> Reset);
    ~TModelActions() override;

    TChoiceMenu* ModelChoice = nullptr; // made from their rows of the action table
    TChoiceMenu* GasChoice = nullptr;
    QMenu* ModelMenu = nullptr;         // «Модель»
    QMenu* GasMenu = nullptr;           // «Газ»
    QAction* SpecifiedAction = nullptr; // «Как задано»
    QAction* RefinedAction = nullptr;   // «Уточнённая»
    QAction* BenchAction = nullptr;     // «Моторный стенд»
    // The bench's settings and parts, enabled while it is the model: its speed and burn
    // duration as radio menus, and one checkable item per part of BenchSwitches, in its order.
    QMenu* RpmMenu = nullptr;   // «Обороты стенда»
    QMenu* BurnMenu = nullptr;  // «Длительность сгорания»
    QMenu* PartsMenu = nullptr; // «Части модели стенда»
    std::vector<QAction*> RpmItems, BurnItems, PartItems;
    QAction* MonatomicAction = nullptr; // «Одноатомный (γ = 5/3)»
    QAction* AirAction = nullptr;       // «Воздух (γ = 1,4)»
    QLabel* Caption = nullptr;          // under the scene: the model and gas in force

    // Remembers Options, gives them to the session (TSimulation::SetOptions) and starts over,
    // paused or not as before. Nothing happens when they are already in force.
    void Choose(TEngineOptions Options);
    // The bench with Options as the model: a fresh bench engine, as «Сброс» does, keeping the
    // pause. Nothing happens when they are already in force.
    void ChooseBench(const TBenchOptions& Options);

    void EngineStepped(const TCarbEngine&) override {}
    // The menus' checks and the caption follow the session's options.
    void EngineOptionsChanged(const TEngineOptions& Options) override;

    // The options remembered from the last run; the defaults when none are.
    static TEngineOptions Stored();
    // «Модель: как задано · газ: одноатомный (γ = 5/3)», in the current language.
    static QString Describe(TEngineOptions Options);
    // «Модель: моторный стенд · 3000 об/мин · сгорание 50°», and the parts that are off.
    static QString DescribeBench(const TBenchOptions& Options);
    // The caption under the scene: «Модель: стенд · 3000 об/мин · 50°», and how many parts are
    // off («· выкл. частей: 2»).
    static QString BenchCaption(const TBenchOptions& Options);
    // The menu text of the part named Name (BenchSwitches), in the current language.
    static QString PartText(const char* Name);
    // The speeds and burn durations the menus offer.
    static std::vector<int> RpmChoices();
    static std::vector<int> BurnChoices();

private:
    QMenu& FSimulation;
    TSimulation& FSession;
    std::function<void()> FReset;

    void CreateActions();
    void CreateBenchActions();
    void RetranslateBench();
    void ShowBenchChecked();
    void Retranslate();
    void ShowChecked();
};
