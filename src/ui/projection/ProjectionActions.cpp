// Zoom and full screen.
#include "ui/projection/ProjectionActions.h"

#include "platform/Application.h"
#include "ui/classroom/ActionTable.h"
#include "ui/common/Settings.h"
#include "ui/i18n/Language.h"
#include "ui/main/MainUnit.h"
#include "ui/projection/Zoom.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSlider>

#include <algorithm>

namespace {

QAction* NewAction(QObject* Owner, const QString& Text, const std::function<void()>& Handler) {
    auto* Action = new QAction(Text, Owner);
    QObject::connect(Action, &QAction::triggered, Owner, [Handler] { CallHandler(Handler); });
    return Action;
}

} // namespace

TProjectionActions::TProjectionActions(TMainForm& Form)
    : FForm(Form)
    , FRecorder([&Form] { return Form.Speed->value(); }) {
    FBaseBarHeight = Form.Menu->Bar->sizeHint().height();
    CreateZoomActions();
    CreateFileActions();
    CreateScreenActions();
    // After the window's own texts, its title among them: the recording mark goes back.
    OnLanguageChange(Form, *this, [this] {
        RetranslateZoom();
        RetranslateFiles();
        RetranslateScreen();
    });
    FRecorder.OnFailure = [this] { RecordingFailed(); };
    Form.AddEngineObserver(&FRecorder);
    Form.installEventFilter(this);
}

TProjectionActions::~TProjectionActions() {
    FRecorder.OnFailure = nullptr;
    FRecorder.Stop();
    FForm.RemoveEngineObserver(&FRecorder);
}

void TProjectionActions::CreateZoomActions() {
    QMenu* ZoomMenu = FForm.Menu->View->addMenu(QString());
    FZoomMenu = ZoomMenu;
    auto* Group = new QActionGroup(this);
    for (std::size_t I = 0; I < ZoomActions.size(); ++I) {
        const qreal Step = ZoomSteps[I];
        QAction* Action = NewAction(this, QString(), [this, Step] { SetZoom(Step); });
        Action->setCheckable(true);
        Action->setChecked(Step == 1);
        Group->addAction(Action);
        ZoomMenu->addAction(Action);
        ZoomActions[I] = Action;
    }
    ZoomMenu->addSeparator();
    TActionTable& Table = *FForm.Menu->Actions;
    ZoomInAction = Table.Bind(TActionId::ZoomIn, this, [this] { ZoomIn(); });
    ZoomOutAction = Table.Bind(TActionId::ZoomOut, this, [this] { ZoomOut(); });
    ZoomResetAction = Table.Bind(TActionId::ZoomReset, this, [this] { SetZoom(1); });
    ZoomMenu->addActions({ZoomInAction, ZoomOutAction, ZoomResetAction});

    FullScreenAction =
        Table.Bind(TActionId::FullScreen, this, [this] { SetFullScreen(!FFullScreen); });
    FForm.Menu->View->addAction(FullScreenAction);
    LeaveFullScreenAction =
        Table.Bind(TActionId::LeaveFullScreen, this, [this] { SetFullScreen(false); });
    LeaveFullScreenAction->setEnabled(false);
    FForm.addAction(LeaveFullScreenAction);
}

void TProjectionActions::RetranslateZoom() {
    FZoomMenu->setTitle(tr("&Масштаб"));
    for (std::size_t I = 0; I < ZoomActions.size(); ++I) {
        ZoomActions[I]->setText(tr("%1 %").arg(qRound(ZoomSteps[I] * 100)));
    }
}

void TProjectionActions::SetZoom(qreal Value) {
    if (!IsZoomStep(Value)) {
        return;
    }
    Settings::Write(SettingKeys::Zoom, Value);
    FWantedZoom = Value;
    FWindowedZoom = FittingStep(Value);
    if (FFullScreen) {
        SetFullScreen(false);
    } else {
        ShowZoom(FWindowedZoom);
    }
}

void TProjectionActions::ZoomIn() {
    const auto* Next = std::upper_bound(std::begin(ZoomSteps), std::end(ZoomSteps), FWindowedZoom);
    SetZoom(Next != std::end(ZoomSteps) ? *Next : ZoomSteps[std::size(ZoomSteps) - 1]);
}

void TProjectionActions::ZoomOut() {
    const auto* Below = std::lower_bound(std::begin(ZoomSteps), std::end(ZoomSteps), FWindowedZoom);
    SetZoom(Below != std::begin(ZoomSteps) ? *(Below - 1) : ZoomSteps[0]);
}

void TProjectionActions::ShowZoom(qreal Value) {
    FZoom = Value;
    SetApplicationZoom(Value);
    ApplyZoom(&FForm, Value);
    if (!FFullScreen) {
        // The layout's minimum must drop to the new size before the window can shrink to it.
        FForm.layout()->activate();
        FForm.resize(FForm.ClientArea->width(),
                     FForm.ClientArea->height() + FForm.Menu->Bar->sizeHint().height());
        KeepOnScreen(FForm);
    }
    for (std::size_t I = 0; I < ZoomActions.size(); ++I) {
        ZoomActions[I]->setChecked(!FFullScreen && ZoomSteps[I] == FWindowedZoom);
    }
    ShowFitNote();
    ZoomFollowers();
    for (const auto& Handler : FZoomHandlers) {
        Handler(Value);
    }
}

void TProjectionActions::OnZoomChanged(std::function<void(qreal)> Handler) {
    Handler(FZoom);
    FZoomHandlers.push_back(std::move(Handler));
}

void TProjectionActions::SetFullScreen(bool On) {
    FullScreenAction->setChecked(On);
    LeaveFullScreenAction->setEnabled(On);
    if (On == FFullScreen) {
        return;
    }
    FFullScreen = On;
    if (On) {
        const QSize Screen = FForm.screen()->geometry().size();
        const QSize Base = ZoomBaseSize(*FForm.ClientArea);
        FNormalPosition = FForm.pos();
        // Without a window manager nobody else gives the window the screen; leaving full
        // screen puts back the windowed size and place below.
        FForm.setGeometry(FForm.screen()->geometry());
        FForm.showFullScreen();
        ShowZoom(FittingZoom(Base + QSize(0, FBaseBarHeight), Screen));
        CentreInFullScreen();
    } else {
        FForm.layout()->setContentsMargins(0, 0, 0, 0);
        FForm.showNormal();
        ShowZoom(FWindowedZoom);
        FForm.move(FNormalPosition);
    }
}

void TProjectionActions::CentreInFullScreen() {
    const QSize Client = FForm.ClientArea->size();
    const int Bar = FForm.Menu->Bar->sizeHint().height();
    const int Left = std::max(0, (FForm.width() - Client.width()) / 2);
    const int Top = std::max(0, (FForm.height() - Bar - Client.height()) / 2);
    FForm.layout()->setContentsMargins(Left, Top, 0, 0);
}

void TProjectionActions::RestoreSettings() {
    const qreal Value = Settings::Read(SettingKeys::Zoom);
    FWantedZoom = IsZoomStep(Value) ? Value : SettingKeys::Zoom.Default;
    FWindowedZoom = FittingStep(FWantedZoom);
    ShowZoom(FWindowedZoom);
}

void TProjectionActions::FollowZoom(QWidget* Window) {
    if (Window != nullptr) {
        Window->installEventFilter(this);
        FFollowers.emplace_back(Window);
    }
}

bool TProjectionActions::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == &FForm) {
        if (Event->type() == QEvent::Resize && FFullScreen) {
            CentreInFullScreen();
        } else if (Event->type() == QEvent::WindowTitleChange) {
            ShowRecordingMark(); // the title carries the recording's mark too
        }
    } else if (Event->type() == QEvent::Show) {
        auto* Window = static_cast<QWidget*>(Watched);
        ApplyZoom(Window, FZoom);
        KeepOnScreen(*Window);
    }
    return QObject::eventFilter(Watched, Event);
}
