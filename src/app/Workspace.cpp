/*
 * Keeps one set of windows in either of two arrangements and follows what happens to them through
 * one event filter. SetLayout() records the choice and hands over to EnterLesson() or
 * LeaveLesson(), which move the windows into the docks' scroll areas and out again; FLessonShown
 * tells the rest which arrangement holds. Events from the panels are gathered into one deferred
 * check, which either has the zoom chosen anew or only resizes the workspace at the present zoom.
 * The arrangement is written while the docks are still filled: on closing, and at the start of
 * LeaveLesson().
 */
#include "app/Workspace.h"

#include "ui/chart/GraphUnit.h"
#include "ui/classroom/ClassroomActions.h"
#include "ui/classroom/HelpWindow.h"
#include "ui/common/Panel.h"
#include "ui/common/Settings.h"
#include "ui/cycle/CycleWindow.h"
#include "ui/i18n/Language.h"
#include "ui/journal/JournalWindow.h"
#include "ui/labs/LabPanel.h"
#include "ui/main/MainUnit.h"
#include "ui/projection/ProjectionActions.h"
#include "ui/projection/Zoom.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const TSettingKey<QString> LayoutKey{"workspace/layout", TWorkspace::WindowsLayout};
// Written here by SaveSettings() and read in WorkspaceLesson.cpp by EnterLesson(), which has its
// own copy of this key: the two must stay equal.
constexpr const char* StateKey = "workspace/state";
// Our states begin with this, so that another program's or a damaged one is told apart.
const QByteArray StateMark = QByteArrayLiteral("carb-engine workspace 1\n");
// restoreState() refuses a state saved under another number, and RestoreArrangement() then falls
// back to the default arrangement.
constexpr int StateVersion = 1;

// Positions in FPanels, FScrolls, PanelNames and PanelIds() alike. WorkspaceLesson.cpp repeats the
// help's and the lab's and writes 0 and 1 for the other two, so a new order has to be made in both
// places.
constexpr int CycleIndex = 0;
constexpr int JournalIndex = 1;
constexpr int HelpIndex = 2;
constexpr int LabIndex = 3;
// Object names, by which saveState() and restoreState() know the docks: a renamed panel no longer
// finds its place in a stored arrangement.
constexpr const char* PanelNames[] = {"CyclePanel", "JournalPanel", "HelpPanel", "LabWorkPanel"};

} // namespace

TWorkspace::TWorkspace(TMainForm& Main, TCycleWindow& CycleWindow, TJournalWindow& JournalWindow,
                       TLabPanel& Lab)
    : FMain(Main)
    , FCycle(CycleWindow)
    , FJournal(JournalWindow)
    , FLab(Lab) {
    setObjectName("Workspace");
    setWindowTitle(Main.windowTitle());
    setDockOptions(QMainWindow::AllowTabbedDocks | QMainWindow::AllowNestedDocks);
    MakePanels();
    LayoutMenu = new QMenu(this);
    FLayouts = new QActionGroup(this);
    LessonAction = FLayouts->addAction(QString());
    WindowsAction = FLayouts->addAction(QString());
    LessonAction->setObjectName("LessonLayoutAction");
    WindowsAction->setObjectName("WindowsLayoutAction");
    for (QAction* Action : FLayouts->actions()) {
        Action->setCheckable(true);
        LayoutMenu->addAction(Action);
    }
    connect(LessonAction, &QAction::triggered, this, [this] { SetLayout(LessonLayout); });
    connect(WindowsAction, &QAction::triggered, this, [this] { SetLayout(WindowsLayout); });
    // Beside the panels' items, before the language at the menu's end.
    const QList<QAction*> ViewItems = Main.Menu->View->actions();
    // With five items in the menu this inserts before the item at index 3, so two stay below the
    // layouts; with fewer than two the null pointer appends it at the end.
    Main.Menu->View->insertMenu(ViewItems.size() >= 2 ? ViewItems[ViewItems.size() - 2] : nullptr,
                                LayoutMenu);
    ShowChecked();
    Main.installEventFilter(this);
    if (GraphForm != nullptr) {
        GraphForm->installEventFilter(this);
    }
    // Answers false in separate windows, where no panel takes the help. The callback holds this
    // workspace, so the destructor takes it away again.
    Main.Classroom->HelpPanel = [this](THelpWindow& Window) {
        if (!FLessonShown) {
            return false;
        }
        if (PanelOf(Window) != FPanels[HelpIndex]) {
            Dock(HelpIndex); // back from a modal window that had it as its own
        }
        return ShowAsPanel(Window);
    };
    // The zoom has already been chosen when this runs: here the panels are brought to it, and the
    // workspace's size follows last, once their new minimum sizes are known.
    Main.Projection->OnZoomChanged([this](qreal Zoom) {
        // In full screen the panels keep their windowed zoom beside the enlarged client area.
        const qreal PanelZoom =
            FMain.Projection->FullScreen() ? FMain.Projection->WindowedZoom() : Zoom;
        for (const int Index : {HelpIndex, LabIndex}) {
            if (QWidget* Window = PanelWindow(Index); Window != nullptr) {
                ApplyZoom(Window, PanelZoom);
            }
        }
        if (FLessonShown) {
            NarrowDiagram(PanelZoom);
            HoldClientWidth();
        }
        // Refit() returns at once in full screen, so the panels' widths beside the client area are
        // set here instead.
        if (FLessonShown && FMain.Projection->FullScreen()) {
            HoldPanels(false, screen()->geometry().width());
        }
        Refit();
    });
    // Needs the menu, its actions and the panels, so it comes after all of them are made.
    Retranslate();
    OnLanguageChange(*this, [this] { Retranslate(); });
}

// The windows are taken out before the base class destroys its children, or the main window and
// the docked ones would be deleted along with the workspace. FClosing makes LeaveLesson() hand
// them back hidden rather than open them again.
TWorkspace::~TWorkspace() {
    FMain.Classroom->HelpPanel = nullptr;
    if (FLessonShown) {
        FClosing = true;
        LeaveLesson();
    }
}

// An id's position is its panel's index: "help" is at 2, which is HelpIndex and so FPanels[2].
const QStringList& TWorkspace::PanelIds() {
    static const QStringList Ids{QStringLiteral("cycle"), QStringLiteral("journal"),
                                 QStringLiteral("help"), QStringLiteral("lab")};
    return Ids;
}

void TWorkspace::MakePanels() {
    for (int I = 0; I < PanelCount; ++I) {
        auto* Dock = new QDockWidget(this);
        Dock->setObjectName(PanelNames[I]);
        Dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                          QDockWidget::DockWidgetFloatable);
        Dock->setAllowedAreas(Qt::AllDockWidgetAreas);
        Dock->hide();
        auto* Scroll = new QScrollArea(Dock);
        Scroll->setWidgetResizable(true);
        Scroll->setFrameShape(QFrame::NoFrame);
        Dock->setWidget(Scroll);
        FPanels[static_cast<std::size_t>(I)] = Dock;
        FScrolls[static_cast<std::size_t>(I)] = Scroll;
    }
    // Watched only once every panel is made: a newer Qt sends a hidden panel its Hide at once.
    for (QDockWidget* Dock : FPanels) {
        Dock->installEventFilter(this);
    }
    // Watched for new titles and for requests for more room. The help is not among them: Dock()
    // installs its filter when it takes the help in.
    FCycle.installEventFilter(this);
    FJournal.installEventFilter(this);
    FLab.installEventFilter(this);
    DefaultArrangement();
}

// Starts from any arrangement, since RestoreArrangement() falls back on it: floating panels are
// docked first, then all are put on the right and chained into one set of tabs.
void TWorkspace::DefaultArrangement() {
    for (QDockWidget* Dock : FPanels) {
        Dock->setFloating(false);
        addDockWidget(Qt::RightDockWidgetArea, Dock);
    }
    tabifyDockWidget(FPanels[CycleIndex], FPanels[JournalIndex]);
    tabifyDockWidget(FPanels[JournalIndex], FPanels[HelpIndex]);
    tabifyDockWidget(FPanels[HelpIndex], FPanels[LabIndex]);
    FPanels[CycleIndex]->raise();
}

// Null before Dock() has filled the panel and after Undock() has emptied it, so callers check it.
// It can still name a window that a modal one has borrowed; where the real place matters,
// PanelOf() is asked.
QWidget* TWorkspace::PanelWindow(int Index) const {
    return FScrolls[static_cast<std::size_t>(Index)]->widget();
}

THelpWindow& TWorkspace::Help() const { return FMain.Classroom->Help(); }

QWidget& TWorkspace::WindowOf(int Index) const {
    switch (Index) {
    case CycleIndex:
        return FCycle;
    case JournalIndex:
        return FJournal;
    case HelpIndex:
        return Help();
    default:
        return FLab;
    }
}

QDockWidget* TWorkspace::Panel(const QString& Id) const {
    const auto Index = PanelIds().indexOf(Id);
    return Index >= 0 ? FPanels[static_cast<std::size_t>(Index)] : nullptr;
}

// The choice is stored even when that layout is already shown, but windows move only on a change:
// "windows" asked for in separate windows compares false with false and leaves everything in
// place.
bool TWorkspace::SetLayout(const QString& Id) {
    if (Id != LessonLayout && Id != WindowsLayout) {
        return false;
    }
    Settings::Write(LayoutKey, Id);
    if ((Id == LessonLayout) != FLessonShown) {
        if (Id == LessonLayout) {
            EnterLesson();
        } else {
            LeaveLesson();
        }
    }
    ShowChecked();
    return true;
}

bool TWorkspace::SetPanelOpen(const QString& Id, bool Open) {
    const auto Index = PanelIds().indexOf(Id);
    if (Index < 0) {
        return false;
    }
    // Opened as its key opens it, so that a panel and a window open the same way.
    if (Open) {
        if (Index == CycleIndex) {
            FCycle.Open();
        } else if (Index == JournalIndex) {
            FJournal.Open();
        } else if (Index == LabIndex) {
            FLab.Open();
        } else {
            FMain.Classroom->ShowHelp(QString());
        }
        return true;
    }
    // A docked window is closed through its dock, so that the event filter sees the dock's Close
    // and records the cycle or journal as not open; a window on its own is closed itself.
    QDockWidget* Dock = FPanels[static_cast<std::size_t>(Index)];
    QWidget* Window = &WindowOf(static_cast<int>(Index));
    (PanelOf(*Window) == Dock ? static_cast<QWidget*>(Dock) : Window)->close();
    return true;
}

bool TWorkspace::IsPanelOpen(const QString& Id) const {
    const auto Index = PanelIds().indexOf(Id);
    if (Index < 0) {
        return false;
    }
    QDockWidget* Dock = FPanels[static_cast<std::size_t>(Index)];
    // isHidden() asks only whether the panel itself was hidden, so one set open counts as open
    // even before the workspace is on the screen. The window is asked too, as it can be hidden
    // inside its dock.
    if (const QWidget* Window = PanelWindow(Index); Window != nullptr) {
        return !Dock->isHidden() && !Window->isHidden();
    }
    return WindowOf(static_cast<int>(Index)).isVisible();
}

void TWorkspace::RestoreAndShow() {
    // Separate windows are what the constructor leaves, so only the lesson layout has to be
    // applied.
    if (Settings::Read(LayoutKey) == LessonLayout) {
        SetLayout(LessonLayout);
    }
    ShownWindow().show();
    if (FLessonShown) {
        FMain.Projection->Refit(); // its frame is known now
        // After the panels remembered open have opened: the cycle diagram in front.
        QTimer::singleShot(0, this, [this] { FPanels[CycleIndex]->raise(); });
    }
}

QWidget& TWorkspace::ShownWindow() { return FLessonShown ? static_cast<QWidget&>(*this) : FMain; }

QByteArray TWorkspace::SavedState() const { return StateMark + saveState(StateVersion); }

bool TWorkspace::RestoreArrangement(const QByteArray& State) {
    // The mark is checked first, so foreign bytes never reach restoreState(), and is cut off
    // before the rest is passed on. With nothing stored yet the state is empty, fails here and
    // gives the default arrangement.
    if (!State.startsWith(StateMark) || !restoreState(State.mid(StateMark.size()), StateVersion)) {
        DefaultArrangement();
        return false;
    }
    // A panel left floating off every screen comes back docked.
    for (QDockWidget* Dock : FPanels) {
        if (Dock->isFloating() && !AvailableArea(*this).isEmpty() &&
            !AvailableArea(*this).intersects(Dock->geometry())) {
            Dock->setFloating(false);
        }
    }
    return true;
}

// Outside the lesson the docks are empty and hidden; saving them then would overwrite the
// arrangement the user made.
void TWorkspace::SaveSettings() const {
    if (FLessonShown) {
        Settings::SetValue(StateKey, SavedState());
    }
}

// Three panels copy their windows' titles. A window that changes its title after this is caught by
// the event filter, so the order in which they are translated does not matter.
void TWorkspace::Retranslate() {
    LayoutMenu->setTitle(tr("&Раскладка"));
    LessonAction->setText(tr("&Урок"));
    LessonAction->setToolTip(tr("Сцена и панели в одном окне"));
    WindowsAction->setText(tr("&Отдельные окна"));
    WindowsAction->setToolTip(tr("Каждая панель в своём окне"));
    FPanels[CycleIndex]->setWindowTitle(FCycle.windowTitle());
    FPanels[JournalIndex]->setWindowTitle(FJournal.windowTitle());
    FPanels[HelpIndex]->setWindowTitle(tr("Справка"));
    FPanels[LabIndex]->setWindowTitle(FLab.windowTitle());
}

// setChecked() does not emit triggered(), so this never comes back into SetLayout().
void TWorkspace::ShowChecked() { (FLessonShown ? LessonAction : WindowsAction)->setChecked(true); }

void TWorkspace::resizeEvent(QResizeEvent* Event) {
    QMainWindow::resizeEvent(Event);
    if (FLessonShown && !FMain.Projection->FullScreen()) {
        // The window manager gives the new size later than it was asked for: the frame is
        // kept on the screen at that size.
        QTimer::singleShot(0, this, [this] {
            // Asked again because the layout or full screen may have changed before the timer ran.
            if (FLessonShown && !FMain.Projection->FullScreen()) {
                KeepOnScreen(*this);
            }
        });
    }
}

void TWorkspace::PlaceChart() {
    // Below the menu bar, so that the lesson's menus stay in reach where the screen has room
    // (the zoom's filter keeps it on the screen after this).
    QWidget& Chart = *GraphForm;
    const QWidget& Bar = *FMain.Menu->Bar;
    const int Below = Bar.mapToGlobal(QPoint(0, Bar.height())).y() + WindowGap;
    const QRect Frame = Chart.frameGeometry();
    // Only ever moves the chart down, keeping its left edge. The frame is compared, not the client
    // area, because move() places a top-level window by its frame.
    if (Frame.top() < Below) {
        Chart.move(Frame.left(), Below);
    }
}

// However many events come in one go, one check follows them, outside the event that asked for it.
void TWorkspace::SchedulePanelCheck() {
    if (FCheckPending) {
        return;
    }
    FCheckPending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the work, so that events caused by the check itself can ask for another.
        FCheckPending = false;
        if (!FLessonShown || FMain.Projection->FullScreen()) {
            return;
        }
        // A lab's step makes its fields anew: zoomed as the rest of the panel.
        if (QWidget* Lab = PanelWindow(LabIndex); Lab != nullptr) {
            ApplyZoom(Lab, FMain.Projection->Zoom());
        }
        unsigned Open = 0;
        for (int I = 0; I < PanelCount; ++I) {
            // Cycle and help open give 1 + 4 = 5; with the help closed it is 1, which differs from
            // the 5 last fitted and has the zoom chosen anew.
            Open |= IsPanelOpen(PanelIds()[I]) ? 1U << I : 0U;
        }
        if (Open != FOpenPanels) {
            // Stored before the refit, so that a check the refit brings about finds the same
            // panels and does not fit them again.
            FOpenPanels = Open;
            FMain.Projection->Refit(); // the largest zoom at which these panels fit
        } else if (PanelsOutgrown()) {
            Refit();
        }
    });
}

bool TWorkspace::PanelsOutgrown() const {
    for (const QScrollArea* Scroll : FScrolls) {
        const QWidget* Window = Scroll->widget();
        // Bars always off are the sign that HoldPanels() holds this panel whole; a panel that may
        // scroll has no size to outgrow.
        if (Window != nullptr && Scroll->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
            // The same size HoldPanels() gives: a panel held at 300 x 400 whose window now asks
            // for 300 x 430 has outgrown it, while one that asks for less has not.
            const QSize Need = Window->minimumSizeHint().expandedTo(Window->minimumSize());
            if (Need.width() > Scroll->minimumWidth() || Need.height() > Scroll->minimumHeight()) {
                return true;
            }
        }
    }
    return false;
}

void TWorkspace::closeEvent(QCloseEvent* Event) {
    SaveSettings();
    QMainWindow::closeEvent(Event);
}

bool TWorkspace::eventFilter(QObject* Watched, QEvent* Event) {
    const QEvent::Type Type = Event->type();
    if (Watched == GraphForm && Type == QEvent::Show && FLessonShown) {
        PlaceChart();
    } else if (Watched == &FMain && Type == QEvent::WindowTitleChange) {
        setWindowTitle(FMain.windowTitle()); // the recording's mark too
    } else if ((Watched == &FCycle || Watched == &FJournal || Watched == &FLab) &&
               Type == QEvent::WindowTitleChange) {
        // The dock's title is also its tab's text, so it follows the window's.
        FPanels[Watched == &FCycle     ? CycleIndex
                : Watched == &FJournal ? JournalIndex
                                       : LabIndex]
            ->setWindowTitle(static_cast<QWidget*>(Watched)->windowTitle());
    } else if (FLessonShown &&
               ((Type == QEvent::LayoutRequest && PanelOf(*static_cast<QWidget*>(Watched))) ||
                ((Type == QEvent::ShowToParent || Type == QEvent::HideToParent) &&
                 std::find(FPanels.begin(), FPanels.end(), Watched) != FPanels.end()))) {
        // A panel opened or closed, or its window asks for more room (a pin, longer texts).
        SchedulePanelCheck();
    } else if (Type == QEvent::Hide && Watched == PanelWindow(HelpIndex) &&
               static_cast<QWidget*>(Watched)->isHidden()) {
        // Reached only when the help itself was hidden, not when its dock or the workspace was and
        // took it along. Undock() takes the window out before hiding it, so that does not lead
        // here either.
        FPanels[HelpIndex]->hide(); // Esc in the help closes its panel
    } else if (Type == QEvent::Close &&
               (Watched == FPanels[CycleIndex] || Watched == FPanels[JournalIndex])) {
        // Closed by the user: not open at the next start, as when its window is closed.
        Settings::Write(Watched == FPanels[CycleIndex] ? SettingKeys::CycleWindowOpen
                                                       : SettingKeys::JournalWindowOpen,
                        false);
    }
    // Events are only watched, none is stopped here: the windows still handle them as they do on
    // their own.
    return QMainWindow::eventFilter(Watched, Event);
}
