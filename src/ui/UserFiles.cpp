/*
 * Gathers the choice of a file to save, the report of a failure and the writing itself.
 * Replaceable functions stand in for the two dialogs when set. TFileWriter works on a POSIX
 * handle: Open, then Write for each piece, then Close, with the cause of a failure kept as text
 * for Reason. WriteWholeFile runs that sequence once and removes a new file that could not be
 * completed.
 */
#include "ui/UserFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace UserFiles {

namespace {

// An empty function means no override; setting one brings the dialog back.
TChooseSaveFile& ChooseOverride() {
    static TChooseSaveFile Choose;
    return Choose;
}

TReportFailure& ReportOverride() {
    static TReportFailure Report;
    return Report;
}

} // namespace

QString ChooseSaveFile(QWidget* Parent, const QString& Caption, const QString& Suggested,
                       const QString& Filter) {
    if (ChooseOverride()) {
        return ChooseOverride()(Parent, Caption, Suggested, Filter);
    }
    return QFileDialog::getSaveFileName(Parent, Caption, Suggested, Filter);
}

void SetChooseSaveFile(TChooseSaveFile Choose) { ChooseOverride() = std::move(Choose); }

void ReportFailure(QWidget* Parent, const QString& Text) {
    if (ReportOverride()) {
        ReportOverride()(Parent, Text);
        return;
    }
    QMessageBox::warning(Parent, QCoreApplication::translate("UserFiles", "Ошибка записи"), Text);
}

void SetReportFailure(TReportFailure Report) { ReportOverride() = std::move(Report); }

QString FailureReason(int Errno) {
    switch (Errno) {
    case ENOSPC:
        return QCoreApplication::translate("UserFiles", "на диске нет места");
    case EDQUOT:
        return QCoreApplication::translate("UserFiles", "превышена квота диска");
    case EFBIG:
        return QCoreApplication::translate("UserFiles", "файл превысил допустимый размер");
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("UserFiles", "нет прав на запись");
    case EROFS:
        return QCoreApplication::translate("UserFiles", "диск доступен только для чтения");
    case ENOENT:
    case ENOTDIR:
        return QCoreApplication::translate("UserFiles", "такой папки нет");
    case EISDIR:
        return QCoreApplication::translate("UserFiles", "это папка, а не файл");
    case EIO:
        return QCoreApplication::translate("UserFiles", "ошибка ввода-вывода");
    default:
        return QCoreApplication::translate("UserFiles", "системная ошибка %1 (%2)")
            .arg(Errno)
            .arg(QString::fromLocal8Bit(std::strerror(Errno)));
    }
}

TFileWriter::~TFileWriter() { Close(); }

bool TFileWriter::Open(const QString& Path) {
    Close();
    FReason.clear();
    FCommitted = 0;
    // An existing file is emptied at once, before anything is written. O_CLOEXEC keeps the handle
    // out of programs started later.
    FHandle =
        ::open(QFile::encodeName(Path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (FHandle < 0) {
        FReason = FailureReason(errno);
        return false;
    }
    return true;
}

// A piece goes in whole or counts as failed. The system may take only part of it, say 6 bytes of
// 10, so the loop goes on from Done.
bool TFileWriter::Write(std::string_view Piece) {
    if (FHandle < 0) {
        return false;
    }
    std::size_t Done = 0;
    while (Done < Piece.size()) {
        const ssize_t Now = ::write(FHandle, Piece.data() + Done, Piece.size() - Done);
        // A signal interrupted the call before any byte was taken, so it is simply repeated.
        if (Now < 0 && errno == EINTR) {
            continue;
        }
        if (Now <= 0) {
            // A result of zero sets no errno, so it is reported as a full disk.
            FReason = FailureReason(Now < 0 ? errno : ENOSPC);
            // Whatever part of the piece went out is taken back.
            if (Done > 0 && ::ftruncate(FHandle, FCommitted) == 0) {
                ::lseek(FHandle, FCommitted, SEEK_SET);
            }
            return false;
        }
        Done += static_cast<std::size_t>(Now);
    }
    // Moves only after a whole piece, as this is the length a failed write cuts back to: with 100
    // bytes committed and 20 of the next 50 written, the file returns from 120 to 100.
    FCommitted += static_cast<long long>(Piece.size());
    return true;
}

bool TFileWriter::StillThere() {
    // An open handle outlives the deletion of its file, and writes to it still succeed. A link
    // count of zero reveals the deletion; a renamed file still has its link.
    struct stat Info {};
    if (FHandle < 0 || ::fstat(FHandle, &Info) != 0 || Info.st_nlink == 0) {
        FReason = QCoreApplication::translate("UserFiles", "файл удалён во время записи");
        return false;
    }
    return true;
}

bool TFileWriter::Close() {
    if (FHandle < 0) {
        return true;
    }
    const int Handle = FHandle;
    // Cleared before closing, so that a failed close is never repeated on a number the system may
    // have given to another file.
    FHandle = -1;
    if (::close(Handle) != 0) {
        FReason = FailureReason(errno);
        return false;
    }
    return true;
}

bool WriteWholeFile(const QString& Path, std::string_view Bytes, QString& Reason) {
    // Must be asked before Open, which creates the file.
    const bool Existed = QFileInfo::exists(Path);
    TFileWriter Writer;
    const bool Opened = Writer.Open(Path);
    // Closing is part of success because some write errors are reported only then. Reason is read
    // afterwards for the same cause.
    const bool Ok = Opened && Writer.Write(Bytes) && Writer.Close();
    Reason = Writer.Reason();
    // No half picture left behind; only a plain file this call made is taken away (never a
    // device, never what was there before).
    if (Opened && !Ok && !Existed && QFileInfo(Path).isFile()) {
        QFile::remove(Path);
    }
    return Ok;
}

} // namespace UserFiles
