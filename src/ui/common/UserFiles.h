#pragma once

// The files the user asks the windows to write (snapshots, recordings, chart exports, the
// journal): choosing one in the one dialog, writing it (a whole file through QSaveFile, a
// recording piece by piece through TFileWriter), and telling the user of a failure in one
// message in the interface's language. Tests replace the dialog and the message box.

#include <QByteArray>
#include <QString>

#include <functional>
#include <string_view>

class QImage;
class QWidget;

namespace UserFiles {

// Asks for a file to write; an empty result means the user cancelled. Selected, when given,
// receives the filter the user chose among Filter's (";;"-separated).
using TChooseSaveFile = std::function<QString(QWidget* Parent, const QString& Caption,
                                              const QString& Suggested, const QString& Filter)>;
QString ChooseSaveFile(QWidget* Parent, const QString& Caption, const QString& Suggested,
                       const QString& Filter, QString* Selected = nullptr);
// An empty function restores the file dialog.
void SetChooseSaveFile(TChooseSaveFile Choose);
// For a replaced dialog: the filter it chooses (empty: the first of the filters offered).
void SetChosenFilter(const QString& Filter);

// Asks for a file to read (a lesson setup), starting in Folder; an empty result means the user
// cancelled.
using TChooseOpenFile = std::function<QString(QWidget* Parent, const QString& Caption,
                                              const QString& Folder, const QString& Filter)>;
QString ChooseOpenFile(QWidget* Parent, const QString& Caption, const QString& Folder,
                       const QString& Filter);
// An empty function restores the file dialog.
void SetChooseOpenFile(TChooseOpenFile Choose);

// What a failure's message is about: a file that could not be written, or one that could not be
// read.
enum class TFailure { Writing, Reading };
// The message box's title for Kind («Ошибка записи», «Ошибка чтения»).
QString FailureTitle(TFailure Kind);

// Tells the user that a file could not be written or read (a warning box with an OK button).
using TReportFailure = std::function<void(QWidget* Parent, const QString& Text)>;
void ReportFailure(QWidget* Parent, const QString& Text, TFailure Kind = TFailure::Writing);
// An empty function restores the message box.
void SetReportFailure(TReportFailure Report);
// The same with the box's title; when set, it takes the reports before SetReportFailure's.
using TReportTitled =
    std::function<void(QWidget* Parent, const QString& Title, const QString& Text)>;
void SetReportTitled(TReportTitled Report);

// What a file holds, as its failure message names it.
enum class TUserFile {
    Chart,            // the chart window's picture or points
    Snapshot,         // the main window's picture
    Recording,        // a recording that could not begin
    RecordingStopped, // a recording a failure ended
    Journal,          // the journal of cycles
};

// The one message of a file that could not be written: what was being written, the file and
// Reason ("Не удалось сохранить снимок в файл «…»: на диске нет места."). After, when given,
// follows as a sentence of its own (what became of the data).
QString FailureMessage(TUserFile What, const QString& Path, const QString& Reason,
                       const QString& After = QString());
// Tells the user FailureMessage.
void ReportFailure(QWidget* Parent, TUserFile What, const QString& Path, const QString& Reason,
                   const QString& After = QString());

// Why a system call failed, in words for the user. With Path, a missing file in a folder that
// exists (such as /proc) is told apart from a missing folder.
QString FailureReason(int Errno, const QString& Path = QString());

// A file-size limit (SIGXFSZ) or a reader that went away (SIGPIPE) would end the process; with
// both ignored the write fails (EFBIG, EPIPE) and is reported like any other. Called by every
// writer here, so no program that writes the user's files can be killed by them.
void IgnoreFileSignals();

// A file written from the start, in pieces. A piece is either written whole or not at all: a
// write that fails halfway is cut back to the pieces before, so the file stays what was
// committed so far.
class TFileWriter {
public:
    TFileWriter() = default;
    ~TFileWriter();
    TFileWriter(const TFileWriter&) = delete;
    TFileWriter& operator=(const TFileWriter&) = delete;

    // Creates or empties a regular file; false with Reason() set when it cannot. A named pipe
    // or a device is refused without waiting for a reader.
    bool Open(const QString& Path);
    // Opens a regular file to add to its end, creating it when missing; the pieces before are
    // the file as it is.
    bool OpenToAppend(const QString& Path);
    bool Write(std::string_view Piece);
    // False when the file was removed (or replaced) while it was being written; with AtPath, also
    // when it is no longer the file at its path (moved away, or another file put there).
    bool StillThere(bool AtPath = false);
    // Closes the file; false when the system reports a failure of the last writes.
    bool Close();
    // Closes the file and removes it when this writer created it (a recording that failed at
    // once leaves no empty file behind).
    void Discard();
    bool IsOpen() const { return FHandle >= 0; }
    // StillThere found the file gone: what was written went with it.
    bool Removed() const { return FRemoved; }
    const QString& Reason() const { return FReason; }

private:
    int FHandle = -1;
    long long FCommitted = 0;
    QString FReason;
    QString FPath;
    QByteArray FName; // FPath as the system takes it
    bool FCreated = false;
    bool FRemoved = false;

    bool OpenFile(const QString& Path, bool Append);
};

// Writes Bytes as the whole file through QSaveFile: the file is replaced only once every byte is
// on the disk, so a failure leaves a file that was there as it was. False with Reason set.
bool WriteWholeFile(const QString& Path, std::string_view Bytes, QString& Reason);

// What a save tells a reader once it is done: the file's name and its folder («Сохранено в
// файл «journal.csv» в папке «/home/…»»).
QString SavedText(const QString& Path);

// WriteWholeFile, telling the user of a failure; true when the file was written.
bool SaveWholeFile(QWidget* Parent, TUserFile What, const QString& Path, std::string_view Bytes);
bool SaveWholeFile(QWidget* Parent, TUserFile What, const QString& Path, const QByteArray& Bytes);
// Image as a PNG file, the same way.
bool SavePng(QWidget* Parent, TUserFile What, const QString& Path, const QImage& Image);

} // namespace UserFiles
