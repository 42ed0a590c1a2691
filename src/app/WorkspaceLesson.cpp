// «Урок»: the main window and its panels moved into the workspace and back out, and the zoom
// fitted to all of it.
#include "app/Workspace.h"

#include "ui/classroom/ClassroomActions.h"
#include "ui/classroom/HelpWindow.h"
#include "ui/common/Settings.h"
#include "ui/cycle/CycleDiagram.h"
#include "ui/cycle/CycleWindow.h"
#include "ui/journal/JournalWindow.h"
#include "ui/labs/LabPanel.h"
#include "ui/main/MainUnit.h"
#include "ui/projection/ProjectionActions.h"
#include "ui/projection/Zoom.h"

#include <QDockWidget>
#include <QLayout>
#include <QMenuBar>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char* StateKey = "workspace/state";
constexpr int HelpIndex = 2;
constexpr int LabIndex = 3;

// The main window's size at Zoom: its client area and menu bar, scaled.
QSize MainSizeAt(const TMainForm& Main, qreal Zoom) {
    const QSize Client = ZoomBaseSize(*Main.ClientArea);
    const int Bar = Main.Menu->Bar->sizeHint().height() * 1.0 / Main.Projection->Zoom() * Zoom;
    return {static_cast<int>(std::lround(Client.width() * Zoom)),
            static_cast<int>(std::lround(Client.height() * Zoom)) + Bar};
}

} // namespace

void TWorkspace::EnterLesson() {
    const bool Shown = FMain.isVisible();
    FMainPlace = FMain.pos();
    const bool Open[] = {FCycle.isVisible(), FJournal.isVisible(),
                         FMain.Classroom->Help().isVisible(), FLab.isVisible()};
    FLessonShown = true;
    setCentralWidget(&FMain);
    FMain.show();
    for (int I = 0; I < PanelCount; ++I) {
        Dock(I);
    }
    RestoreArrangement(Settings::Value(StateKey, QByteArray()).toByteArray());
    for (int I = 0; I < PanelCount; ++I) {
        FPanels[static_cast<std::size_t>(I)]->setVisible(Open[I]);
    }
    FMain.Projection->SetFitTest([this](qreal Step) { return FitsAt(Step); });
    FMain.Projection->SetScreenWindow(this,
                                      [this](QSize Screen) { return FullScreenZoom(Screen); });
    move(FMainPlace);
    if (Shown) {
        show();
    }
    FMain.Projection->Refit(); // the largest step at which it all fits; Refit sizes it then
    Refit();
}

void TWorkspace::LeaveLesson() {
    SaveSettings();
    if (FMain.Projection->FullScreen()) {
        FMain.Projection->SetFullScreen(false);
    }
    const bool Shown = isVisible() && !FClosing;
    const QPoint Place = pos();
    bool Open[PanelCount];
    for (int I = 0; I < PanelCount; ++I) {
        QDockWidget* Dock = FPanels[static_cast<std::size_t>(I)];
        Open[I] = PanelWindow(I) != nullptr && Dock->isVisible() && !PanelWindow(I)->isHidden();
        Undock(I);
        Dock->hide();
    }
    FLessonShown = false;
    HoldClientWidth();
    FMain.Projection->SetFitTest({});
    FMain.Projection->SetScreenWindow(nullptr, {});
    takeCentralWidget();
    FMain.setParent(nullptr, Qt::Window);
    FMain.move(Place);
    hide();
    FMain.Projection->Refit();
    if (Shown) {
        FMain.show();
        // Placed again as separate windows are placed: beside and below the main window.
        if (Open[0]) {
            FCycle.Open();
            FCycle.PlaceBesideMain();
        }
        if (Open[1]) {
            FJournal.Open();
            FJournal.PlaceBelowMain();
        }
        if (Open[HelpIndex]) {
            FMain.Classroom->ShowHelp(QString());
        }
        if (Open[LabIndex]) {
            FLab.Open();
        }
    }
}

void TWorkspace::Dock(int Index) {
    QWidget* Window = &WindowOf(Index);
    QScrollArea* Scroll = FScrolls[static_cast<std::size_t>(Index)];
    if (Scroll->widget() == Window) {
        Scroll->takeWidget(); // it left the panel for a modal window: taken in again
    }
    Scroll->setWidget(Window);
    Window->show();
    if (Index == HelpIndex) {
        Window->installEventFilter(this);
    } else if (Index == LabIndex) {
        ApplyZoom(Window, FMain.Projection->Zoom());
    } else if (Index == 0) {
        NarrowDiagram(FMain.Projection->Zoom());
    } else {
        FJournal.SetButtonsInTwoRows(true);
    }
}

void TWorkspace::NarrowDiagram(qreal Zoom) {
    // 290 px of the diagram's 460 at 100 %: beside the client area on a 1366 px wide screen,
    // and at 150 % on a 1920 px wide one.
    constexpr int PanelDiagramWidth = 290;
    FCycle.Diagram->setMinimumWidth(static_cast<int>(std::lround(PanelDiagramWidth * Zoom)));
}

void TWorkspace::Undock(int Index) {
    QWidget* Window = FScrolls[static_cast<std::size_t>(Index)]->takeWidget();
    if (Window == nullptr) {
        return;
    }
    Window->hide();
    if (Index == HelpIndex) {
        Window->setParent(&FMain, Qt::Dialog); // the dialog of the main window it was
    } else {
        Window->setParent(nullptr, Qt::Window);
    }
    if (Index == LabIndex) {
        ApplyZoom(Window, 1); // as a window of its own it keeps its size, as always
        FLab.resize(FLab.sizeHint().expandedTo(QSize(520, 640)));
    } else if (Index == 1) {
        FJournal.SetButtonsInTwoRows(false);
        FJournal.resize(QSize(1100, 520) * FMain.Projection->Zoom());
    } else if (Index == 0) {
        FCycle.SetZoom(FMain.Projection->Zoom());
    }
}

void TWorkspace::Refit() {
    if (!FLessonShown || FMain.Projection->FullScreen()) {
        return;
    }
    // As small as the client area and the panels' texts allow, where the screen has room for
    // that; else the whole screen, the panels scrolling in what the client area leaves.
    const bool Whole = FitsAt(FMain.Projection->Zoom());
    HoldClientWidth();
    const QRect Area = AvailableArea(*this);
    const QSize Frame = frameGeometry().size() - geometry().size();
    const bool Fill = !Whole && !Area.isEmpty();
    HoldPanels(Whole, Fill ? Area.width() - Frame.width() : 0);
    const QSize Least = minimumSizeHint().expandedTo(minimumSize());
    resize(Fill ? (Area.size() - Frame).expandedTo(Least) : Least);
    KeepOnScreen(*this);
}

void TWorkspace::HoldClientWidth() {
    // No wider than the client area: the panels, not the margins around it, take the rest.
    FMain.setMaximumWidth(FLessonShown ? MainSizeAt(FMain, FMain.Projection->Zoom()).width()
                                       : QWIDGETSIZE_MAX);
}

void TWorkspace::HoldPanels(bool Whole, int Width) {
    for (QScrollArea* Scroll : FScrolls) {
        const QWidget* Window = Scroll->widget();
        Scroll->setMinimumSize(Whole && Window != nullptr
                                   ? Window->minimumSizeHint().expandedTo(Window->minimumSize())
                                   : QSize(0, 0));
        // Held whole, a panel never scrolls (a scroll bar would take the room it was given).
        const Qt::ScrollBarPolicy Bars = Whole ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
        Scroll->setHorizontalScrollBarPolicy(Bars);
        Scroll->setVerticalScrollBarPolicy(Bars);
    }
    // Given a width to fill, the panels beside the client area share what it leaves of it,
    // exactly: a dock area otherwise keeps the width it once had, over the client area.
    const auto Beside = [this](QDockWidget* Dock) {
        const Qt::DockWidgetArea Area = dockWidgetArea(Dock);
        return !Dock->isHidden() && !Dock->isFloating() &&
               (Area == Qt::LeftDockWidgetArea || Area == Qt::RightDockWidgetArea);
    };
    const bool Left = std::any_of(FPanels.begin(), FPanels.end(), [&](QDockWidget* Dock) {
        return Beside(Dock) && dockWidgetArea(Dock) == Qt::LeftDockWidgetArea;
    });
    const bool Right = std::any_of(FPanels.begin(), FPanels.end(), [&](QDockWidget* Dock) {
        return Beside(Dock) && dockWidgetArea(Dock) == Qt::RightDockWidgetArea;
    });
    const int Sides = int(Left) + int(Right);
    const int Gap = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    const int Rest =
        Sides == 0 || Width <= 0
            ? 0
            : (Width - MainSizeAt(FMain, FMain.Projection->Zoom()).width() - Sides * Gap) / Sides;
    for (QDockWidget* Dock : FPanels) {
        const bool Held = Rest > 0 && Beside(Dock);
        Dock->setMinimumWidth(Held ? Rest : 0);
        Dock->setMaximumWidth(Held ? Rest : QWIDGETSIZE_MAX);
    }
    layout()->invalidate();
    layout()->activate();
}

bool TWorkspace::FitsAt(qreal Step) {
    const QRect Area = AvailableArea(*this);
    if (Area.isEmpty()) {
        return true;
    }
    // The panels at that step, as they would be shown, and as large as their texts ask; the
    // caller holds them as they are to be shown after.
    FCycle.SetZoom(Step);
    NarrowDiagram(Step);
    FJournal.SetZoom(Step);
    for (const int Index : {HelpIndex, LabIndex}) {
        if (PanelWindow(Index) != nullptr) {
            ApplyZoom(PanelWindow(Index), Step);
        }
    }
    HoldPanels(true, 0);
    const int Widest = FMain.maximumWidth();
    FMain.setMaximumWidth(QWIDGETSIZE_MAX);
    FMain.setMinimumSize(MainSizeAt(FMain, Step));
    layout()->invalidate();
    const QSize Need = layout()->minimumSize();
    FMain.setMinimumSize(0, 0); // the main window's own layout gives its minimum
    FMain.setMaximumWidth(Widest);
    layout()->invalidate();
    const QSize Frame = frameGeometry().size() - geometry().size();
    return Need.width() + Frame.width() <= Area.width() &&
           Need.height() + Frame.height() <= Area.height();
}

qreal TWorkspace::FullScreenZoom(QSize Screen) {
    // The panels docked beside the client area keep a fifth of the screen's width (they scroll
    // within it), those above or below it a fifth of its height; the client area takes the rest.
    HoldPanels(false, 0);
    int Wide = 0;
    int High = 0;
    const int Gap = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    for (Qt::DockWidgetArea Area : {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea,
                                    Qt::TopDockWidgetArea, Qt::BottomDockWidgetArea}) {
        const bool Side = Area == Qt::LeftDockWidgetArea || Area == Qt::RightDockWidgetArea;
        const bool Used = std::any_of(FPanels.begin(), FPanels.end(), [&](QDockWidget* Dock) {
            return !Dock->isHidden() && !Dock->isFloating() && dockWidgetArea(Dock) == Area;
        });
        if (Used) {
            (Side ? Wide : High) += (Side ? Screen.width() : Screen.height()) / 5 + Gap;
        }
    }
    const QSize Base = ZoomBaseSize(*FMain.ClientArea);
    const QSize Unit = MainSizeAt(FMain, 1);
    const qreal Fit = std::min(static_cast<qreal>(Screen.width() - Wide) / Base.width(),
                               static_cast<qreal>(Screen.height() - High) / Unit.height());
    return std::max<qreal>(1, std::floor(Fit * 1000) / 1000);
}
