#pragma once

// The main window's tools for a classroom projector and a worksheet: zoom and full screen
// («Вид»), snapshots and recording the engine's data («Файл»).

#include "ui/projection/Zoom.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QSlider;
class QWidget;
class TChoiceMenu;
class TDataRecorder;
struct TMainMenu;
class TSimulation;

// What the tools take of the main window: its parts and its session, which outlive them.
struct TProjectionHost {
    QWidget& Window; // zoomed, shown full screen, its title marked while recording
    TMainMenu& Menu;
    QWidget& ClientArea;  // what a zoom scales and a snapshot shows
    QWidget& Scene;       // the recording mark's place (MainScreen)
    QSlider& Speed;       // the steps per tick a recording writes
    TSimulation& Session; // the engine recorded, and its observers
};

class TProjectionActions : public QObject {
    Q_OBJECT
public:
    // Puts the actions into the window's menus and starts watching its engine. Made while the
    // window is being built, before its engine enters its first stroke.
    explicit TProjectionActions(TProjectionHost Host);
    ~TProjectionActions() override;

    // ---- zoom (ProjectionActions.cpp) ----
    // The zoom in force, full screen's included.
    qreal Zoom() const { return FZoom; }
    // One of ZoomSteps, for the window; leaves full screen and is remembered for the next run.
    // The window takes the largest step up to it at which it fits the screen (FitNote says so).
    void SetZoom(qreal Value);
    // The zoom last chosen or stored, which a larger screen would show.
    qreal WantedZoom() const { return FWantedZoom; }
    // The zoom the window has outside full screen.
    qreal WindowedZoom() const { return FWindowedZoom; }
    void ZoomIn();
    void ZoomOut();
    // Full screen: the client area at the largest zoom, any factor, at which it fits the screen,
    // centred.
    void SetFullScreen(bool On);
    bool FullScreen() const { return FFullScreen; }
    // The zoom an earlier run left (the program calls this at start-up; a fresh form is 100 %).
    void RestoreSettings();
    // Window follows the zoom each time it is shown and while it is open (the chart window),
    // kept wholly on the screen.
    void FollowZoom(QWidget* Window);
    // Called with the new zoom whenever it changes (a window that scales itself, the cycle window).
    void OnZoomChanged(std::function<void(qreal)> Handler);

    // ---- the workspace's say: the main window inside a window with panels ----
    // Whether the program fits the available area at a zoom step; empty: the main window alone.
    void SetFitTest(std::function<bool(qreal Step)> Fits);
    // The window full screen gives the screen to and the zoom the client area takes there;
    // null and empty: the main window and the client area's own fit.
    void SetScreenWindow(QWidget* Window, std::function<qreal(QSize Screen)> Zoom);
    // The zoom fitted again to the one wanted (the panels or the screen changed).
    void Refit();

    // ---- snapshots (ProjectionFiles.cpp) ----
    // Window as shown, at the current zoom; null Window: the main window's client area (without
    // its menu). The keys and menu items take the window they were used in (KeyWindow).
    QImage Snapshot(QWidget* Window = nullptr) const;
    // Asks for a file and writes the PNG; false when cancelled or failed (the user is told). The
    // dialog names the window it saves when that is not the main window.
    bool SaveSnapshot(QWidget* Window = nullptr);
    void CopySnapshot(QWidget* Window = nullptr);
    // The window a key was just pressed in: the active window of the program, or null for the
    // main window.
    QWidget* KeyWindow() const;

    // ---- recording (ProjectionFiles.cpp) ----
    // Starts (asking for the file) or stops the recording.
    void ToggleRecording();
    bool Recording() const;
    TDataRecorder& Recorder() { return *FRecorder; }

    // «Масштаб»: one checkable item per zoom step, in the steps' order.
    std::array<QAction*, std::size(ZoomSteps)> ZoomActions{};
    QAction* ZoomInAction = nullptr;
    QAction* ZoomOutAction = nullptr;
    QAction* ZoomResetAction = nullptr;
    QAction* FullScreenAction = nullptr;
    QAction* LeaveFullScreenAction = nullptr; // Esc, only while in full screen
    QAction* SaveSnapshotAction = nullptr;
    QAction* CopySnapshotAction = nullptr;
    QAction* RecordAction = nullptr;
    // «Файл → Частота записи»: every engine step, once per frame, once per engine cycle.
    std::array<QAction*, 3> IntervalActions{};
    QAction* ContrastAction = nullptr; // «Контрастные цвета», off unless chosen
    QAction* FitNote = nullptr; // in «Масштаб», only while the wanted zoom does not fit
    QLabel* RecordingMark = nullptr; // «● запись» in the scene's corner while recording

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TProjectionHost FHost;
    std::unique_ptr<TDataRecorder> FRecorder;
    qreal FZoom = 1;
    qreal FWindowedZoom = 1;
    qreal FWantedZoom = 1;
    bool FFullScreen = false;
    int FBaseBarHeight = 0;
    QPoint FNormalPosition;
    QString FTitleMark;
    TChoiceMenu* FZoomChoice = nullptr;
    TChoiceMenu* FIntervalChoice = nullptr;
    QMenu* FZoomMenu = nullptr;
    QMenu* FIntervalMenu = nullptr;
    std::vector<std::function<void(qreal)>> FZoomHandlers;
    std::vector<QPointer<QWidget>> FFollowers;
    std::function<bool(qreal)> FFitTest;
    QWidget* FScreenWindow = nullptr;
    std::function<qreal(QSize)> FScreenZoom;

    void CreateZoomActions();
    void CreateFileActions();
    void CreateIntervalActions();
    // The texts in the chosen language (files in ProjectionFiles.cpp; the radio menus are their
    // rows').
    void RetranslateFiles();
    void ShowZoom(qreal Value);
    // ---- the screen, the recording mark and the colours (ProjectionScreen.cpp) ----
    void CreateScreenActions();
    void RetranslateScreen();
    // The largest step up to Wanted at which the window fits the available area.
    qreal FittingStep(qreal Wanted) const;
    void ShowFitNote();
    void ShowRecordingMark();
    void ZoomFollowers();
    void CentreInFullScreen();
    QWidget& ScreenWindow() const {
        return FScreenWindow != nullptr ? *FScreenWindow : FHost.Window;
    }
    // The client area and its menu bar as large as Screen allows, any factor.
    qreal ScreenZoom(QSize Screen) const;
    void RecordingChanged();
    void RecordingFailed();
};
