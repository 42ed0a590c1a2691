// Snapshots of the client area (a PNG file, the clipboard) and recording the engine's data.
#include "platform/Application.h"
#include "session/Simulation.h"
#include "ui/classroom/ActionTable.h"
#include "ui/classroom/ChoiceMenu.h"
#include "ui/classroom/MainMenu.h"
#include "ui/common/NumberFormat.h"
#include "ui/common/Settings.h"
#include "ui/common/SpreadsheetExport.h"
#include "ui/common/UserFiles.h"
#include "ui/projection/ProjectionActions.h"
#include "ui/recording/DataRecording.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QStandardPaths>

#include <algorithm>

namespace {

// A name that sorts by time and never repeats within a lesson.
QString SuggestedName(QStandardPaths::StandardLocation Folder, const QString& Extension) {
    // The stamp has no colons, which some file systems refuse in names.
    const QString Stamp = QDateTime::currentDateTime().toString("yyyy-MM-dd-HHmmss");
    return QDir(QStandardPaths::writableLocation(Folder))
        .filePath(QStringLiteral("carb-engine-%1.%2").arg(Stamp, Extension));
}

} // namespace

void TProjectionActions::CreateFileActions() {
    QMenu* File = FHost.Menu.File;
    QAction* Quit = FHost.Menu.Quit;
    TActionTable& Table = *FHost.Menu.Actions;
    // Every window answers these keys; each saves the window it was pressed in.
    SaveSnapshotAction =
        Table.Bind(TActionId::SaveSnapshot, this, [this] { SaveSnapshot(KeyWindow()); });
    CopySnapshotAction =
        Table.Bind(TActionId::CopySnapshot, this, [this] { CopySnapshot(KeyWindow()); });
    RecordAction = Table.Bind(TActionId::Record, this, [this] { ToggleRecording(); });
    File->insertAction(Quit, SaveSnapshotAction);
    File->insertAction(Quit, CopySnapshotAction);
    File->insertSeparator(Quit);
    File->insertAction(Quit, RecordAction);
    CreateIntervalActions();
    File->insertMenu(Quit, FIntervalMenu);
    File->insertSeparator(Quit);
}

// «Частота записи»: every step (the default), every frame or every cycle; remembered.
void TProjectionActions::CreateIntervalActions() {
    constexpr TChoiceId Id = TChoiceId::RecordingInterval;
    // The rows stand in the order of TRecordInterval.
    const std::span<const TChoiceRow> Rows = ChoiceMenuRow(Id).Items();
    const auto IntervalOf = [](const TChoiceRow& Row) {
        return static_cast<TRecordInterval>(TChoiceMenu::Position(Id, Row));
    };
    FIntervalChoice = new TChoiceMenu(
        Id, FHost.Window, *this,
        [this, IntervalOf](const TChoiceRow& Row) {
            FRecorder->SetInterval(IntervalOf(Row));
            return true;
        },
        [this, Rows] {
            return TChoiceMenu::ValueOf(Id, Rows[static_cast<std::size_t>(FRecorder->Interval())]);
        });
    FIntervalMenu = FIntervalChoice->Menu;
    std::copy(FIntervalChoice->Items().begin(), FIntervalChoice->Items().end(),
              IntervalActions.begin());
    if (const qsizetype Stored = FIntervalChoice->Find(TChoiceMenu::Stored(Id)); Stored >= 0) {
        FRecorder->SetInterval(IntervalOf(Rows[static_cast<std::size_t>(Stored)]));
        FIntervalChoice->ShowCurrent();
    }
}

QWidget* TProjectionActions::KeyWindow() const {
    QWidget* Active = QApplication::activeWindow();
    // The workspace the main window is docked in is the main window too.
    return Active != nullptr && Active != &FHost.Window && Active != FHost.Window.window() &&
                   Active->isVisible()
               ? Active
               : nullptr;
}

QImage TProjectionActions::Snapshot(QWidget* Window) const {
    QWidget& Shown = Window != nullptr ? *Window : FHost.ClientArea;
    return Shown.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool TProjectionActions::SaveSnapshot(QWidget* Window) {
    QWidget* Parent = Window != nullptr ? Window : &FHost.Window;
    const QString Caption = Window != nullptr
                                ? tr("Сохранить снимок окна «%1»").arg(Window->windowTitle())
                                : tr("Сохранить снимок");
    const QString Path = UserFiles::ChooseSaveFile(
        Parent, Caption, SuggestedName(QStandardPaths::PicturesLocation, "png"),
        tr("Изображения PNG (*.png)"));
    if (Path.isEmpty()) {
        return false;
    }
    return UserFiles::SavePng(Parent, UserFiles::TUserFile::Snapshot, Path, Snapshot(Window));
}

void TProjectionActions::CopySnapshot(QWidget* Window) {
    QGuiApplication::clipboard()->setImage(Snapshot(Window));
}

// ---- recording ----

bool TProjectionActions::Recording() const { return FRecorder->Recording(); }

void TProjectionActions::ToggleRecording() {
    if (FRecorder->Recording()) {
        FRecorder->Stop();
        // Follows Stop because it reads the recorder's state to choose the item's text and the
        // title's mark.
        RecordingChanged();
        return;
    }
    QString Selected;
    const QString Path =
        UserFiles::ChooseSaveFile(&FHost.Window, tr("Записать данные"),
                                  SuggestedName(QStandardPaths::DocumentsLocation, "csv"),
                                  SpreadsheetExport::Filters(tr("Таблицы CSV (*.csv)")), &Selected);
    if (Path.isEmpty()) {
        return;
    }
    // Left as constructed for plain CSV. The filter picked in the dialog, not the path, decides on
    // the spreadsheet form with its own columns and the local decimal point.
    TRecordingForm Form;
    if (SpreadsheetExport::IsSpreadsheet(Selected)) {
        Form = {true, SpreadsheetExport::RecordingColumns(), LocalDecimalPoint()};
    }
    // On failure the item and title are refreshed before the user is told, and the reason is read
    // from the recorder afterwards. A cancelled dialog never gets this far, so it changes nothing.
    if (!FRecorder->Start(Path, *FHost.Session.FEngine, std::move(Form))) {
        RecordingChanged();
        UserFiles::ReportFailure(&FHost.Window, UserFiles::TUserFile::Recording, Path,
                                 FRecorder->Reason());
        return;
    }
    RecordingChanged();
}

void TProjectionActions::RecordingFailed() {
    // Runs as the recorder's OnFailure. The window's texts are brought up to date before the
    // message is shown.
    RecordingChanged();
    // A removed file took its rows with it; any other failure keeps the whole rows before it.
    const QString Kept = FRecorder->FileRemoved()
                             ? tr("Строки, записанные до этого, удалены вместе с файлом.")
                             : tr("Строки, записанные до этого, сохранены.");
    UserFiles::ReportFailure(&FHost.Window, UserFiles::TUserFile::RecordingStopped,
                             FRecorder->Path(), FRecorder->Reason(), Kept);
}

void TProjectionActions::RetranslateFiles() { RecordingChanged(); }

// The item's text and the mark in the title follow the recorder; the mark in the language the
// title was made in comes off before the new one goes on.
void TProjectionActions::RecordingChanged() {
    const bool On = FRecorder->Recording();
    RecordAction->setText(On ? tr("&Остановить запись") : tr("&Записать данные…"));
    QString Title = FHost.Window.windowTitle();
    // The check matters after a language change: the window may have set a fresh title without the
    // mark, and chopping then would cut into the title itself.
    if (!FTitleMark.isEmpty() && Title.endsWith(FTitleMark)) {
        Title.chop(FTitleMark.size());
    }
    // Remembered exactly as appended, so the next call can remove it even if tr gives another text
    // by then. Without a recording it is empty and the title stays bare.
    FTitleMark = On ? tr(" — ● запись") : QString();
    // A changed title reaches eventFilter as WindowTitleChange, and that is what shows or hides
    // the mark in the scene; this method does not touch the label.
    FHost.Window.setWindowTitle(Title + FTitleMark);
}
