#pragma once

// One workspace for a lesson: the cycle diagram, the journal, the help and the lab work as dock
// panels of one
// main window around the main window's client area, or today's separate windows. The layout
// chosen and the arrangement of the panels are remembered between runs.
//
// Layout ids: "windows" («Отдельные окна», separate windows placed as they always were; the
// default while nothing is remembered) and "lesson" («Урок»: the scene and controls in the
// middle, the panels tabbed beside them at the largest zoom at which it all fits the screen).
// Panel ids: "cycle", "journal", "help", "lab".

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <functional>

class QAction;
class QActionGroup;
class QDockWidget;
class QMenu;
class QScrollArea;
class TCycleWindow;
class THelpWindow;
class TJournalWindow;
class TLabPanel;
class TMainForm;

class TWorkspace : public QMainWindow {
    Q_OBJECT

public:
    // The windows outlive the workspace; it gives them back as separate windows when it goes.
    TWorkspace(TMainForm& Main, TCycleWindow& Cycle, TJournalWindow& Journal, TLabPanel& Lab);
    ~TWorkspace() override;

    static inline const QString LessonLayout = QStringLiteral("lesson");
    static inline const QString WindowsLayout = QStringLiteral("windows");
    static const QStringList& PanelIds();

    // ---- the API a lesson setup drives ----
    // "lesson" or "windows"; false (and nothing changed) for any other id. Remembered.
    bool SetLayout(const QString& Id);
    QString LayoutId() const { return FLessonShown ? LessonLayout : WindowsLayout; }
    // Opens (as its key does) or closes the panel Id, docked or as its own window according
    // to the layout; false for an unknown id.
    bool SetPanelOpen(const QString& Id, bool Open);
    bool IsPanelOpen(const QString& Id) const;

    // The layout remembered from the last run applied (nothing remembered: separate windows),
    // then the main window or the workspace shown. main() calls this once.
    void RestoreAndShow();
    // The window the program is in now: this one in «Урок», the main window otherwise.
    QWidget& ShownWindow();
    // The dock panel of Id (null for an unknown id); it holds its window only in «Урок».
    QDockWidget* Panel(const QString& Id) const;

    // The arrangement as saveState gives it, and back; a damaged or foreign state gives the
    // default arrangement and false.
    QByteArray SavedState() const;
    bool RestoreArrangement(const QByteArray& State);
    // The panels as «Урок» puts them first: tabbed right of the client area, the cycle in front.
    void DefaultArrangement();
    // Whether the workspace at zoom Step (the main window's client area and the open panels)
    // fits the available area; the zoom takes the largest step that does.
    bool FitsAt(qreal Step);
    // The zoom full screen shows the client area at: as large as the screen leaves beside the
    // open panels, any factor.
    qreal FullScreenZoom(QSize Screen);

    QMenu* LayoutMenu;
    QAction* LessonAction;
    QAction* WindowsAction;

protected:
    void closeEvent(QCloseEvent* Event) override;
    // Kept on the screen at the size the window manager gives.
    void resizeEvent(QResizeEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TMainForm& FMain;
    TCycleWindow& FCycle;
    TJournalWindow& FJournal;
    TLabPanel& FLab;
    static constexpr int PanelCount = 4;
    std::array<QDockWidget*, PanelCount> FPanels{};
    // Each panel's window scrolls where the screen leaves its panel less than the texts ask for.
    std::array<QScrollArea*, PanelCount> FScrolls{};
    QActionGroup* FLayouts;
    bool FLessonShown = false;
    bool FClosing = false;
    bool FCheckPending = false;
    unsigned FOpenPanels = 0; // one bit per panel, as last fitted

    QPoint FMainPlace;

    QWidget* PanelWindow(int Index) const;
    // The window panel Index holds in «Урок».
    QWidget& WindowOf(int Index) const;
    THelpWindow& Help() const;
    void MakePanels();
    void EnterLesson();
    void LeaveLesson();
    void Dock(int Index);
    void Undock(int Index);
    void Refit();
    // Each panel as large as its window's texts ask for (Whole), or as small as its scroll area;
    // with a Width, the panels beside the client area take exactly what it leaves of that.
    void HoldPanels(bool Whole, int Width);
    // A panel held whole whose window now asks for more room than it holds.
    bool PanelsOutgrown() const;
    // Once the events in hand are through: the zoom fitted again where the panels open changed,
    // the panels where one asks for more room.
    void SchedulePanelCheck();
    // The modal chart window below the menu bar where the screen has room.
    void PlaceChart();
    void HoldClientWidth();
    // The cycle diagram narrower in a panel, so that it fits beside the client area.
    void NarrowDiagram(qreal Zoom);
    void SaveSettings() const;
    void Retranslate();
    void ShowChecked();
};
