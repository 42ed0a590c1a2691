#pragma once

// «Диаграмма цикла»: the whole PV loop of the main window's engine in litres and atmospheres,
// the ideal Otto cycle over it and the energy balance of each cycle. Not modal. It records on
// every step through the engine observer and redraws at most once per frame tick.

#include "analysis/CycleRecorder.h"
#include "session/EngineObserver.h"
#include "ui/cycle/CyclePins.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QMenu;
class QPushButton;
class QToolButton;
class TActionTable;
class TBenchFiguresView;
class TCycleBalanceView;
class TCycleDiagram;
class TMainForm;
class TModelNotes;
class TSimulation;

class TCycleWindow : public QWidget, public TEngineObserver {
    Q_OBJECT

public:
    // Watches Session's engine until destroyed, and sits beside Main; destroy it before both.
    TCycleWindow(TSimulation& Session, QWidget& Main);
    ~TCycleWindow() override;

    void EngineStepped(const TCarbEngine& Engine) override;
    void EngineStrokeEntered(const TCarbEngine& Engine) override;
    void EngineReplaced(const TCarbEngine& Engine) override;
    // The notes name the options the fresh engine is about to take.
    void EngineOptionsChanged(const TEngineOptions& Options) override;
    // On the test bench: its loop, and its figures in place of the balance.
    void BenchReplaced(const TBenchEngine& Engine) override;
    void BenchStepped(const TBenchEngine& Engine) override;
    void BenchCycleCompleted(const TBenchEngine& Engine) override;
    void BenchLeft() override;

    // Shows and raises the window and remembers it open.
    void Open();
    // Shows what the recorder holds now (the frame tick's coalesced redraw comes here).
    void Refresh();
    // The balance of the last complete cycle, shown or not: a closed window's recorder still
    // follows the engine, and the lab report prints its table.
    void RefreshBalance();
    // Fonts and minimum sizes for a projector; an open window is placed again beside the main one.
    void SetZoom(qreal Zoom);
    // Beside the main window where the screen has room, else wholly on the screen.
    void PlaceBesideMain();

    const TCycleRecorder& Recorder() const { return FRecorder; }
    TCycleDiagram* Diagram;
    TCycleBalanceView* Balance;
    // Shown in place of Balance (and of the ideal cycle and the pins) while the bench runs.
    TBenchFiguresView* BenchFigures;
    QCheckBox* ShowIdeal;
    TModelNotes* ModelNotes; // the model and gas in force, and the specified model's departures
    QAction* ViewAction = nullptr;     // «Вид → Диаграмма цикла», F9
    QToolButton* OpenButton = nullptr; // in the main window, right of «Detonate»

    // «Закрепить цикл»: keeps the last complete cycle (up to MaxPins) with the settings it ran
    // with; false when there is none yet or all places are taken. Pins stay through «Сброс».
    bool Pin();
    // «Открепить» one (by its place in Pins) and «Открепить все».
    void Unpin(std::size_t Index);
    void UnpinAll();
    const std::vector<TPinnedCycle>& Pins() const { return FPins; }
    QPushButton* PinButton;
    QPushButton* UnpinButton; // its menu names each pin
    QMenu* UnpinMenu;

    // Sets the texts again in the chosen language, the menu item's and the button's included.
    void Retranslate();

    // The main window's button face: a small PV loop.
    static QIcon LoopIcon();

protected:
    // Sees the main window close, so that quitting keeps this window's state.
    void showEvent(QShowEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    TSimulation& FSession;
    QWidget& FForm; // the main window
    TCycleRecorder FRecorder;
    bool FRefreshPending = false;
    bool FPlaced = false;
    bool FKeepPending = false;
    qreal FWantedZoom = 1; // the main window's zoom
    qreal FZoom = 1;       // the one shown: smaller where the screen has no room for that one
    std::uint64_t FShownCycle = ~std::uint64_t{0};
    std::vector<TPinnedCycle> FPins;
    // The settings of the cycle in progress at its ignition, and of the last complete one.
    TCycleSettings FBurning;
    TCycleSettings FLastSettings;

    void ShowPins();
    // The controls of the model in force: the bench's figures, or the balance and the pins.
    void ShowModelParts(bool Bench);

    void ScheduleRefresh();
    void ShowAtZoom(qreal Zoom);
};

// Creates the cycle window for Session beside Main, its action (bound in Actions) in ViewMenu
// and its button on Client, and opens it when it was open at the end of the last run. The caller
// keeps it and destroys it before Main.
std::unique_ptr<TCycleWindow> InstallCycleWindow(TSimulation& Session, QWidget& Main,
                                                 TActionTable& Actions, QMenu& ViewMenu,
                                                 QWidget& Client);
// The same for the main window Form and its session (defined beside the main window).
std::unique_ptr<TCycleWindow> InstallCycleWindow(TMainForm& Form);
