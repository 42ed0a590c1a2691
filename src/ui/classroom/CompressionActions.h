#pragma once

// The compression ratio of the session's engine as a live control: «Симуляция → Степень сжатия»
// (3 to 10 in steps of 0.5) and a spin box beside the model caption under the scene, both
// remembered with the settings. The session holds the rule: a new ratio waits for the engine's
// next intake entry, where the cycle starts with the new clearance exactly as a fresh engine
// built with it would, and the PV diagram calibrates again. «Сброс» keeps it: the fresh engine
// takes it at its first intake.

#include "runtime/Extended.h"

#include <QObject>

#include <vector>

class QAction;
class QDoubleSpinBox;
class QLabel;
class QMenu;
class QWidget;
class TChoiceMenu;
class TSimulation;

class TCompressionActions : public QObject {
    Q_OBJECT
public:
    static constexpr Extended Default = 6; // the engine's own ratio
    static constexpr Extended Lowest = 3;
    static constexpr Extended Highest = 10;
    static constexpr Extended Step = 0.5L;

    // The menu goes into SimulationMenu, the spin box and its label onto Client. The session's
    // engine has just entered its first intake: it takes the remembered ratio at once.
    TCompressionActions(TSimulation& Session, QMenu& SimulationMenu, QWidget& Client);
    ~TCompressionActions() override;

    TChoiceMenu* Choice = nullptr; // the menu's items, made from their rows
    QMenu* Menu = nullptr;         // «Степень сжатия»
    std::vector<QAction*> Choices; // 3, 4, ..., 10, checkable
    QAction* UpAction = nullptr;   // «Больше на 0,5»
    QAction* DownAction = nullptr; // «Меньше на 0,5»
    QLabel* Label = nullptr;       // «Степень сжатия»
    QDoubleSpinBox* Box = nullptr; // the same choice, always in sight

    // The ratio the next intake entry gives the engine.
    Extended Wanted() const;
    // Remembers Ratio (snapped to the nearest step in range) and shows it; the engine takes it
    // at its next intake entry.
    void Choose(Extended Ratio);
    // The ratio remembered from the last run; Default when none (or none valid) is.
    static Extended Stored();
    // Ratio snapped to the nearest step between Lowest and Highest.
    static Extended Snapped(Extended Ratio);

private:
    TSimulation& FSession;

    void CreateControls(QMenu& SimulationMenu, QWidget& Client);
    void Retranslate();
    void ShowChosen();
};
