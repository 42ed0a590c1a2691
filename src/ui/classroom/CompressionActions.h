#pragma once

// The compression ratio of the window's engine as a live control: «Симуляция → Степень сжатия»
// (3 to 10 in steps of 0.5) and a spin box beside the model caption under the scene, both
// remembered with the settings. A new ratio waits for the engine's next intake entry, where the
// cycle starts with the new clearance exactly as a fresh engine built with it would, and the PV
// diagram calibrates again. «Сброс» keeps it: the fresh engine takes it at its first intake.

#include "runtime/Extended.h"
#include "ui/main/MainUnit.h"

#include <QObject>

#include <vector>

class QAction;
class QDoubleSpinBox;
class QLabel;
class QMenu;

class TCompressionActions : public QObject, public TEngineObserver {
    Q_OBJECT
public:
    static constexpr Extended Default = 6; // the engine's own ratio
    static constexpr Extended Lowest = 3;
    static constexpr Extended Highest = 10;
    static constexpr Extended Step = 0.5L;

    explicit TCompressionActions(TMainForm& Form);
    ~TCompressionActions() override;

    QMenu* Menu = nullptr;         // «Степень сжатия»
    std::vector<QAction*> Choices; // 3, 4, ..., 10, checkable
    QAction* UpAction = nullptr;   // «Больше на 0,5»
    QAction* DownAction = nullptr; // «Меньше на 0,5»
    QLabel* Label = nullptr;       // «Степень сжатия»
    QDoubleSpinBox* Box = nullptr; // the same choice, always in sight

    // The ratio the next intake entry gives the engine.
    Extended Wanted() const { return FWanted; }
    // Remembers Ratio (snapped to the nearest step in range) and shows it; the engine takes it
    // at its next intake entry.
    void Choose(Extended Ratio);
    // The ratio remembered from the last run; Default when none (or none valid) is.
    static Extended Stored();
    // Ratio snapped to the nearest step between Lowest and Highest.
    static Extended Snapped(Extended Ratio);

    void EngineStepped(const TCarbEngine&) override {}
    void EngineStrokeSettled(const TCarbEngine& Engine) override;
    void EngineReplaced(const TCarbEngine& Engine) override;

private:
    TMainForm& FForm;
    Extended FWanted = Default;
    // A choice (or a fresh engine) waits for the next intake entry. Otherwise the engine's ratio
    // is left as it is: untouched, the control never changes an engine.
    bool FPending = false;

    void CreateControls();
    void Retranslate();
    void ShowChosen();
    // Gives the window's engine, which has just entered intake, the wanted ratio.
    void ApplyAtIntake();
};
