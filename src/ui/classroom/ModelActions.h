#pragma once

// The model and gas the window's engine is built with: «Симуляция → Модель» and «Симуляция →
// Газ», each a checkable group remembered with the settings, and a caption under the scene that
// says which are in force. Choosing one starts over as «Сброс» does, keeping the pause; the chart
// window's fresh engines are made with the same options.

#include "engine/EngineOptions.h"

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QWidget;
class TChoiceMenu;

class TModelActions : public QObject {
    Q_OBJECT
public:
    // For the main window Window: the menus go into its «Симуляция» (Simulation), the caption
    // into its ClientArea. Options are the session's; Reset starts the window over as «Сброс»
    // does, keeping the pause.
    TModelActions(QWidget& Window, QMenu& Simulation, QWidget& ClientArea, TEngineOptions& Options,
                  std::function<void()> Reset);

    TChoiceMenu* ModelChoice = nullptr; // made from their rows of the action table
    TChoiceMenu* GasChoice = nullptr;
    QMenu* ModelMenu = nullptr;         // «Модель»
    QMenu* GasMenu = nullptr;           // «Газ»
    QAction* SpecifiedAction = nullptr; // «Как задано»
    QAction* RefinedAction = nullptr;   // «Уточнённая»
    QAction* MonatomicAction = nullptr; // «Одноатомный (γ = 5/3)»
    QAction* AirAction = nullptr;       // «Воздух (γ = 1,4)»
    QLabel* Caption = nullptr;          // under the scene: the model and gas in force

    // Makes the window's engines (and the chart's) with Options and starts over, paused or not
    // as before; remembers them. Nothing happens when they are already in force.
    void Choose(TEngineOptions Options);

    // The options remembered from the last run; the defaults when none are.
    static TEngineOptions Stored();
    // «Модель: как задано · газ: одноатомный (γ = 5/3)», in the current language.
    static QString Describe(TEngineOptions Options);

private:
    QMenu& FSimulation;
    TEngineOptions& FOptions;
    std::function<void()> FReset;

    void CreateActions();
    void Retranslate();
    void ShowChecked();
    // The chart window's points, if it shows any, are swept again with the options in force.
    void ApplyToChart();
};
