// The screen the window is on, the recording's mark in the scene and the contrast colours.
#include "ui/classroom/ActionTable.h"
#include "ui/classroom/MainMenu.h"
#include "ui/common/Settings.h"
#include "ui/projection/Contrast.h"
#include "ui/projection/ProjectionActions.h"
#include "ui/projection/Zoom.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <iterator>

namespace {

// The scene's lower right corner holds nothing else; the mark stays clear of its edges.
constexpr QPoint MarkCorner(394, 394);

} // namespace

void TProjectionActions::CreateScreenActions() {
    FitNote = new QAction(this);
    FitNote->setEnabled(false);
    FitNote->setVisible(false);
    FZoomMenu->addSeparator();
    FZoomMenu->addAction(FitNote);

    // Checked as stored before it is bound: the start is no change of the user's.
    ContrastAction = FHost.Menu.Actions->Action(TActionId::Contrast);
    ContrastAction->setChecked(Settings::Read(SettingKeys::Contrast));
    TContrast::Set(ContrastAction->isChecked());
    FHost.Menu.Actions->BindToggled(TActionId::Contrast, this, [](bool On) {
        Settings::Write(SettingKeys::Contrast, On);
        TContrast::Set(On);
    });
    FHost.Menu.View->addAction(ContrastAction);

    RecordingMark = new QLabel(&FHost.Scene);
    RecordingMark->setObjectName("RecordingMark");
    QFont Font = RecordingMark->font();
    Font.setPointSize(12);
    Font.setBold(true);
    RecordingMark->setFont(Font);
    // Bright enough to read on black from the back of a room (about 5.6 : 1).
    RecordingMark->setStyleSheet("color: rgb(255, 48, 48); background: transparent;");
    RecordingMark->hide();
}

void TProjectionActions::RetranslateScreen() {
    RecordingMark->setText(tr("● запись"));
    // Placed by its 100 % size, right-aligned in the corner; the zoom scales what it remembers.
    ForgetZoomBase(*RecordingMark);
    const QFont Zoomed = RecordingMark->font();
    QFont Base = Zoomed;
    Base.setPointSizeF(12);
    RecordingMark->setFont(Base);
    RecordingMark->adjustSize();
    RecordingMark->move(MarkCorner - QPoint(RecordingMark->width(), RecordingMark->height()));
    ApplyZoom(RecordingMark, FZoom);
    ShowFitNote();
    ShowRecordingMark();
}

void TProjectionActions::ShowRecordingMark() {
    RecordingMark->setVisible(Recording());
    RecordingMark->raise();
}

qreal TProjectionActions::FittingStep(qreal Wanted) const {
    if (FFitTest) {
        for (auto Step = std::rbegin(ZoomSteps); Step != std::rend(ZoomSteps); ++Step) {
            if (*Step <= Wanted && FFitTest(*Step)) {
                return *Step;
            }
        }
        return ZoomSteps[0];
    }
    const QRect Area = AvailableArea(FHost.Window);
    if (Area.isEmpty()) {
        return Wanted;
    }
    const QSize Client = ZoomBaseSize(FHost.ClientArea);
    const QSize Frame = FHost.Window.frameGeometry().size() - FHost.Window.geometry().size();
    for (auto Step = std::rbegin(ZoomSteps); Step != std::rend(ZoomSteps); ++Step) {
        const QSize Window = QSize(qRound(Client.width() * *Step),
                                   qRound((Client.height() + FBaseBarHeight) * *Step)) +
                             Frame;
        if (*Step <= Wanted && Window.width() <= Area.width() && Window.height() <= Area.height()) {
            return *Step;
        }
    }
    return ZoomSteps[0];
}

void TProjectionActions::ShowFitNote() {
    const bool Reduced = !FFullScreen && FWindowedZoom < FWantedZoom;
    FitNote->setVisible(Reduced);
    FitNote->setText(tr("%1 % не помещается на экране: показано %2 %")
                         .arg(qRound(FWantedZoom * 100))
                         .arg(qRound(FWindowedZoom * 100)));
    FZoomMenu->setToolTip(Reduced ? FitNote->text() : QString());
}

void TProjectionActions::ZoomFollowers() {
    QList<QWidget*> Windows;
    for (const QPointer<QWidget>& Window : FFollowers) {
        if (Window != nullptr) {
            Windows.push_back(Window);
        }
    }
    // Windows that zoom themselves when shown (help) say so by a property.
    for (QWidget* Window : QApplication::topLevelWidgets()) {
        if (Window->property(FollowsZoomProperty).toBool() && !Windows.contains(Window)) {
            Windows.push_back(Window);
        }
    }
    for (QWidget* Window : Windows) {
        if (Window->isVisible()) {
            ApplyZoom(Window, FZoom);
            KeepOnScreen(*Window);
        }
    }
}
