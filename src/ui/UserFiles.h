#pragma once

// The files the user asks the windows to write (snapshots, recordings): choosing one, writing
// it with a reason in the interface's language when that fails, and telling the user. Tests
// replace the dialogs.

#include <QString>

#include <functional>
#include <string_view>

class QWidget;

namespace UserFiles {

// Asks for a file to write; an empty result means the user cancelled.
using TChooseSaveFile = std::function<QString(QWidget* Parent, const QString& Caption,
                                              const QString& Suggested, const QString& Filter)>;
QString ChooseSaveFile(QWidget* Parent, const QString& Caption, const QString& Suggested,
                       const QString& Filter);
// An empty function restores the file dialog.
void SetChooseSaveFile(TChooseSaveFile Choose);

// Tells the user that a file could not be written (a warning box with an OK button).
using TReportFailure = std::function<void(QWidget* Parent, const QString& Text)>;
void ReportFailure(QWidget* Parent, const QString& Text);
// An empty function restores the message box.
void SetReportFailure(TReportFailure Report);

// Why a system call failed, in words for the user.
QString FailureReason(int Errno);

// A file written from the start, in pieces. A piece is either written whole or not at all: a
// write that fails halfway is cut back to the pieces before, so the file stays what was
// committed so far.
class TFileWriter {
public:
    TFileWriter() = default;
    ~TFileWriter();
    TFileWriter(const TFileWriter&) = delete;
    TFileWriter& operator=(const TFileWriter&) = delete;

    // Creates or empties the file; false with Reason() set when it cannot.
    bool Open(const QString& Path);
    bool Write(std::string_view Piece);
    // False when the file was removed (or replaced) while it was being written.
    bool StillThere();
    // Closes the file; false when the system reports a failure of the last writes.
    bool Close();
    bool IsOpen() const { return FHandle >= 0; }
    const QString& Reason() const { return FReason; }

private:
    int FHandle = -1;
    long long FCommitted = 0;
    QString FReason;
};

// Writes Bytes as the whole file; false with Reason set when it cannot.
bool WriteWholeFile(const QString& Path, std::string_view Bytes, QString& Reason);

} // namespace UserFiles
