// Zoom and full screen.
#include "ui/projection/ProjectionActions.h"

#include "platform/Application.h"
#include "session/Simulation.h"
#include "ui/classroom/ActionTable.h"
#include "ui/classroom/ChoiceMenu.h"
#include "ui/classroom/MainMenu.h"
#include "ui/common/Settings.h"
#include "ui/i18n/Language.h"
#include "ui/projection/Zoom.h"
#include "ui/recording/DataRecording.h"

#include <QAction>
#include <QEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSlider>

#include <algorithm>

// The capture binds to the slider itself, not to the Host parameter, so the recorder can go on
// reading the speed after the constructor returns.
TProjectionActions::TProjectionActions(TProjectionHost Host)
    : FHost(Host)
    , FRecorder(std::make_unique<TDataRecorder>([&Speed = Host.Speed] { return Speed.value(); })) {
    // Measured before this class applies any zoom; ScreenZoom adds it to the unscaled client
    // height.
    FBaseBarHeight = FHost.Menu.Bar->sizeHint().height();
    CreateZoomActions();
    CreateFileActions();
    CreateScreenActions();
    // After the window's own texts, its title among them: the recording mark goes back.
    OnLanguageChange(FHost.Window, *this, [this] {
        RetranslateFiles();
        RetranslateScreen();
    });
    FRecorder->OnFailure = [this] { RecordingFailed(); };
    FHost.Session.AddObserver(FRecorder.get());
    FHost.Window.installEventFilter(this);
}

// The failure handler is cleared first, so that a failure while stopping cannot call back into an
// object being destroyed. The recorder leaves the session's observers before its memory is freed,
// or the session would keep a dangling pointer.
TProjectionActions::~TProjectionActions() {
    FRecorder->OnFailure = nullptr;
    FRecorder->Stop();
    FHost.Session.RemoveObserver(FRecorder.get());
}

void TProjectionActions::CreateZoomActions() {
    // In full screen no step is checked: the zoom is the screen's.
    FZoomChoice = new TChoiceMenu(
        TChoiceId::Zoom, *FHost.Menu.View, *this,
        [this](const TChoiceRow& Row) {
            SetZoom(Row.Number);
            return true;
        },
        [this] { return FFullScreen ? QVariant() : QVariant(double(FWindowedZoom)); });
    QMenu* ZoomMenu = FZoomChoice->Menu;
    FZoomMenu = ZoomMenu;
    FHost.Menu.View->addMenu(ZoomMenu);
    // The copy checks no bounds: the menu may give at most as many items as ZoomSteps has, the
    // size of ZoomActions.
    std::copy(FZoomChoice->Items().begin(), FZoomChoice->Items().end(), ZoomActions.begin());
    ZoomMenu->addSeparator();
    TActionTable& Table = *FHost.Menu.Actions;
    ZoomInAction = Table.Bind(TActionId::ZoomIn, this, [this] { ZoomIn(); });
    ZoomOutAction = Table.Bind(TActionId::ZoomOut, this, [this] { ZoomOut(); });
    ZoomResetAction = Table.Bind(TActionId::ZoomReset, this, [this] { SetZoom(1); });
    ZoomMenu->addActions({ZoomInAction, ZoomOutAction, ZoomResetAction});

    FullScreenAction =
        Table.Bind(TActionId::FullScreen, this, [this] { SetFullScreen(!FFullScreen); });
    FHost.Menu.View->addAction(FullScreenAction);
    LeaveFullScreenAction =
        Table.Bind(TActionId::LeaveFullScreen, this, [this] { SetFullScreen(false); });
    LeaveFullScreenAction->setEnabled(false);
    // The action sits in no menu here, and a shortcut works only through a widget that holds its
    // action, so the window takes it. While disabled it leaves its key to others.
    FHost.Window.addAction(LeaveFullScreenAction);
}

void TProjectionActions::SetZoom(qreal Value) {
    // A value that is no step changes nothing and is not stored.
    if (!IsZoomStep(Value)) {
        return;
    }
    // The wish is stored, not the fitted result: if 2 is chosen and only 1.5 fits, 2 is kept for a
    // larger screen and 1.5 is shown.
    Settings::Write(SettingKeys::Zoom, Value);
    FWantedZoom = Value;
    FWindowedZoom = FittingStep(Value);
    if (FFullScreen) {
        // Leaving full screen shows FWindowedZoom itself, which is why that is set above.
        SetFullScreen(false);
    } else {
        ShowZoom(FWindowedZoom);
    }
}

void TProjectionActions::ZoomIn() {
    // Finds the first step above the windowed zoom, which needs ZoomSteps in ascending order. From
    // 1 with steps 1, 1.5 and 2 it gives 1.5; at the top step the same step is set again.
    const auto* Next = std::upper_bound(std::begin(ZoomSteps), std::end(ZoomSteps), FWindowedZoom);
    SetZoom(Next != std::end(ZoomSteps) ? *Next : ZoomSteps[std::size(ZoomSteps) - 1]);
}

void TProjectionActions::ZoomOut() {
    // Finds the first step not below the windowed zoom and takes the one before it; at the lowest
    // step that step is set again.
    const auto* Below = std::lower_bound(std::begin(ZoomSteps), std::end(ZoomSteps), FWindowedZoom);
    SetZoom(Below != std::begin(ZoomSteps) ? *(Below - 1) : ZoomSteps[0]);
}

void TProjectionActions::ShowZoom(qreal Value) {
    FZoom = Value;
    SetApplicationZoom(Value);
    ApplyZoom(&FHost.Window, Value);
    // In full screen the size is the screen's, and a docked window is sized by what holds it, so
    // only a free window is resized.
    if (!FFullScreen && FHost.Window.isWindow()) {
        // The layout's minimum must drop to the new size before the window can shrink to it.
        FHost.Window.layout()->activate();
        FHost.Window.resize(FHost.ClientArea.width(),
                            FHost.ClientArea.height() + FHost.Menu.Bar->sizeHint().height());
        KeepOnScreen(FHost.Window);
    }
    FZoomChoice->ShowCurrent();
    ShowFitNote();
    ZoomFollowers();
    // Handlers run last, when the window, the menu and the followers have the new zoom. A handler
    // must not register another one here, since growing the vector would invalidate this loop.
    for (const auto& Handler : FZoomHandlers) {
        Handler(Value);
    }
}

void TProjectionActions::OnZoomChanged(std::function<void(qreal)> Handler) {
    // Called at once, so a new listener starts at the current zoom. This has to precede the move,
    // which empties Handler. Handlers are not removed again, so what they capture must outlive the
    // zoom changes.
    Handler(FZoom);
    FZoomHandlers.push_back(std::move(Handler));
}

void TProjectionActions::SetFullScreen(bool On) {
    // Set even when the state stays the same, so that the check mark cannot drift from
    // FFullScreen.
    FullScreenAction->setChecked(On);
    LeaveFullScreenAction->setEnabled(On);
    if (On == FFullScreen) {
        return;
    }
    // Changed before the window is touched, because ShowZoom and the resize filter both read it.
    FFullScreen = On;
    QWidget& Window = ScreenWindow();
    if (On) {
        const QRect Screen = Window.screen()->geometry();
        // Saved before setGeometry moves the window.
        FNormalPosition = Window.pos();
        // Without a window manager nobody else gives the window the screen; leaving full
        // screen puts back the windowed size and place below.
        Window.setGeometry(Screen);
        Window.showFullScreen();
        ShowZoom(FScreenZoom ? FScreenZoom(Screen.size()) : ScreenZoom(Screen.size()));
        CentreInFullScreen();
    } else {
        // The centring margins sit on the main window even when another window fills the screen;
        // left in place they would enlarge its minimum size.
        FHost.Window.layout()->setContentsMargins(0, 0, 0, 0);
        Window.showNormal();
        ShowZoom(FWindowedZoom);
        // Comes after ShowZoom, whose resize and KeepOnScreen may shift the window.
        Window.move(FNormalPosition);
    }
}

qreal TProjectionActions::ScreenZoom(QSize Screen) const {
    const QSize Base = ZoomBaseSize(FHost.ClientArea);
    // An empty base size would mean dividing by zero below.
    if (Base.isEmpty()) {
        return 1;
    }
    // The menu bar grows a little less than its font: at this zoom it never runs off the screen.
    const qreal Fit =
        std::min(static_cast<qreal>(Screen.width()) / Base.width(),
                 static_cast<qreal>(Screen.height()) / (Base.height() + FBaseBarHeight));
    // Rounded down to thousandths, so rounding never exceeds the fit. A base of 800 x 600 with a
    // bar of 20 on 1920 x 1080 gives min(2.4, 1.7419), hence 1.741. A screen smaller than the base
    // still gets 1.
    return std::max<qreal>(1, std::floor(Fit * 1000) / 1000);
}

void TProjectionActions::SetFitTest(std::function<bool(qreal)> Fits) { FFitTest = std::move(Fits); }

void TProjectionActions::SetScreenWindow(QWidget* Window, std::function<qreal(QSize)> Zoom) {
    // Kept as a plain pointer, so the window must outlive its use here. Change it outside full
    // screen only: leaving asks ScreenWindow() again and would restore a different window from the
    // one enlarged.
    FScreenWindow = Window;
    FScreenZoom = std::move(Zoom);
}

void TProjectionActions::Refit() {
    // Starts from the wanted zoom, not the current one, so the window grows back when room
    // returns. In full screen the result waits until it is left.
    FWindowedZoom = FittingStep(FWantedZoom);
    if (!FFullScreen) {
        ShowZoom(FWindowedZoom);
    }
}

void TProjectionActions::CentreInFullScreen() {
    if (!FHost.Window.isWindow()) {
        // Docked in the workspace, whose panels take what the client area leaves: nothing to
        // centre it in (a margin would only make the window taller than the screen).
        FHost.Window.layout()->setContentsMargins(0, 0, 0, 0);
        return;
    }
    const QSize Client = FHost.ClientArea.size();
    const int Bar = FHost.Menu.Bar->sizeHint().height();
    // Half of the spare room goes to the left and top margins: a 1920 x 1080 window with a bar of
    // 30 and a client area of 1600 x 900 gets 160 and 75. A client area larger than the window
    // gets 0.
    const int Left = std::max(0, (FHost.Window.width() - Client.width()) / 2);
    const int Top = std::max(0, (FHost.Window.height() - Bar - Client.height()) / 2);
    FHost.Window.layout()->setContentsMargins(Left, Top, 0, 0);
}

void TProjectionActions::RestoreSettings() {
    const qreal Value = Settings::Read(SettingKeys::Zoom);
    // A stored value that is no longer a step falls back to the default; the setting itself is not
    // rewritten.
    FWantedZoom = IsZoomStep(Value) ? Value : SettingKeys::Zoom.Default;
    FWindowedZoom = FittingStep(FWantedZoom);
    ShowZoom(FWindowedZoom);
}

void TProjectionActions::FollowZoom(QWidget* Window) {
    if (Window != nullptr) {
        // Nothing is scaled yet: the window takes the zoom at its next Show event or zoom change.
        // The list holds QPointers, so a follower may be deleted at any time.
        Window->installEventFilter(this);
        FFollowers.emplace_back(Window);
    }
}

bool TProjectionActions::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == &FHost.Window) {
        if (Event->type() == QEvent::Resize && FFullScreen) {
            CentreInFullScreen();
        } else if (Event->type() == QEvent::WindowTitleChange) {
            ShowRecordingMark(); // the title carries the recording's mark too
        }
    } else if (Event->type() == QEvent::Show) {
        // The cast relies on followers being widgets, as FollowZoom ensures. A window hidden
        // during a zoom change catches up here.
        auto* Window = static_cast<QWidget*>(Watched);
        ApplyZoom(Window, FZoom);
        KeepOnScreen(*Window);
    }
    return QObject::eventFilter(Watched, Event);
}
