/*
 * Lets the user pick a file, writes bytes to it and words a failure in the interface's language.
 * Dialogs and reports go through replaceable functions kept in statics for the whole process;
 * while one is empty, Qt's own box appears. SaveWholeFile passes its bytes to WriteWholeFile and
 * QSaveFile, while a file written in pieces goes through TFileWriter, which holds a descriptor and
 * the count of committed bytes. Both routes turn errno into text with FailureReason, and
 * FailureMessage sets that text into the sentence shown.
 */
#include "ui/common/UserFiles.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QMessageBox>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace UserFiles {

namespace {

// The static sits inside a function, so it is built on first use; the returned reference serves
// both to read and to set it.
TChooseSaveFile& ChooseOverride() {
    static TChooseSaveFile Choose;
    return Choose;
}

TChooseOpenFile& ChooseOpenOverride() {
    static TChooseOpenFile Choose;
    return Choose;
}

QString& ChosenFilterOverride() {
    static QString Filter;
    return Filter;
}

TReportFailure& ReportOverride() {
    static TReportFailure Report;
    return Report;
}

TReportTitled& TitledOverride() {
    static TReportTitled Report;
    return Report;
}

// What a replaced dialog chooses among Filters.
QString ChosenFilter(const QString& Filters) {
    // With nothing set, "A (*.a);;B (*.b)" gives "A (*.a)". A filter that was set is returned as
    // it is, even when Filters does not offer it.
    return ChosenFilterOverride().isEmpty() ? Filters.section(QStringLiteral(";;"), 0, 0)
                                            : ChosenFilterOverride();
}

QString NotRegularFile() {
    return QCoreApplication::translate(
        "UserFiles", "это не обычный файл (канал или устройство); выберите файл на диске");
}

} // namespace

QString ChooseSaveFile(QWidget* Parent, const QString& Caption, const QString& Suggested,
                       const QString& Filter, QString* Selected) {
    if (ChooseOverride()) {
        // The replacement has no parameter for the chosen filter, so it is filled in here, even
        // when the replacement then returns an empty path.
        if (Selected != nullptr) {
            *Selected = ChosenFilter(Filter);
        }
        return ChooseOverride()(Parent, Caption, Suggested, Filter);
    }
    return QFileDialog::getSaveFileName(Parent, Caption, Suggested, Filter, Selected);
}

void SetChooseSaveFile(TChooseSaveFile Choose) { ChooseOverride() = std::move(Choose); }

void SetChosenFilter(const QString& Filter) { ChosenFilterOverride() = Filter; }

QString ChooseOpenFile(QWidget* Parent, const QString& Caption, const QString& Folder,
                       const QString& Filter) {
    if (ChooseOpenOverride()) {
        return ChooseOpenOverride()(Parent, Caption, Folder, Filter);
    }
    return QFileDialog::getOpenFileName(Parent, Caption, Folder, Filter);
}

void SetChooseOpenFile(TChooseOpenFile Choose) { ChooseOpenOverride() = std::move(Choose); }

QString FailureTitle(TFailure Kind) {
    switch (Kind) {
    case TFailure::Reading:
        return QCoreApplication::translate("UserFiles", "Ошибка чтения");
    case TFailure::Writing:
        return QCoreApplication::translate("UserFiles", "Ошибка записи");
    }
    return {};
}

void ReportFailure(QWidget* Parent, const QString& Text, TFailure Kind) {
    if (TitledOverride()) {
        TitledOverride()(Parent, FailureTitle(Kind), Text);
        return;
    }
    if (ReportOverride()) {
        ReportOverride()(Parent, Text);
        return;
    }
    QMessageBox::warning(Parent, FailureTitle(Kind), Text);
}

void SetReportFailure(TReportFailure Report) { ReportOverride() = std::move(Report); }

void SetReportTitled(TReportTitled Report) { TitledOverride() = std::move(Report); }

QString FailureMessage(TUserFile What, const QString& Path, const QString& Reason,
                       const QString& After) {
    // In the order of TUserFile.
    static const char* const Texts[] = {
        QT_TRANSLATE_NOOP("UserFiles", "Не удалось сохранить график в файл «%1»: %2."),
        QT_TRANSLATE_NOOP("UserFiles", "Не удалось сохранить снимок в файл «%1»: %2."),
        QT_TRANSLATE_NOOP("UserFiles", "Не удалось записать данные в файл «%1»: %2."),
        QT_TRANSLATE_NOOP("UserFiles", "Запись данных в файл «%1» остановлена: %2."),
        QT_TRANSLATE_NOOP("UserFiles", "Не удалось сохранить журнал циклов в файл «%1»: %2."),
    };
    // The enum value is the index, with no range check: Chart is 0, Journal is 4. A new TUserFile
    // member needs its text at the same place in Texts.
    const char* Text = Texts[static_cast<std::size_t>(What)];
    // One arg call fills %1 and %2 in a single pass. With two chained calls, a "%2" inside the
    // path would be replaced by the reason as well.
    const QString Message =
        QCoreApplication::translate("UserFiles", Text).arg(QDir::toNativeSeparators(Path), Reason);
    return After.isEmpty() ? Message : Message + u' ' + After;
}

void ReportFailure(QWidget* Parent, TUserFile What, const QString& Path, const QString& Reason,
                   const QString& After) {
    ReportFailure(Parent, FailureMessage(What, Path, Reason, After));
}

// Errno comes as an argument, so calls made in here cannot change the case chosen. ENOENT for
// "/proc/x.csv" finds the folder /proc and says that files cannot be created there; for a path in
// a missing folder, or with no Path given, it says that there is no such folder.
QString FailureReason(int Errno, const QString& Path) {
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
        // /proc and the like say "no such file" for a file they will not create.
        if (!Path.isEmpty() && QFileInfo(Path).absoluteDir().exists()) {
            return QCoreApplication::translate("UserFiles", "в этой папке нельзя создавать файлы");
        }
        return QCoreApplication::translate("UserFiles", "такой папки нет");
    case EISDIR:
        return QCoreApplication::translate("UserFiles", "это папка, а не файл");
    case EIO:
        return QCoreApplication::translate("UserFiles", "ошибка ввода-вывода");
    case ENXIO:
    case ESPIPE:
        return NotRegularFile();
    case EPIPE:
        return QCoreApplication::translate("UserFiles", "читающая сторона закрыла файл");
    default:
        return QCoreApplication::translate("UserFiles", "системная ошибка %1 (%2)")
            .arg(Errno)
            .arg(QString::fromLocal8Bit(std::strerror(Errno)));
    }
}

// The setting holds for the whole process and stays after the write; calling it again changes
// nothing, so each writer simply calls it.
void IgnoreFileSignals() {
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
}

TFileWriter::~TFileWriter() { Close(); }

bool TFileWriter::Open(const QString& Path) { return OpenFile(Path, false); }

bool TFileWriter::OpenToAppend(const QString& Path) { return OpenFile(Path, true); }

bool TFileWriter::OpenFile(const QString& Path, bool Append) {
    // A writer can be opened again. Close may set FReason, so the reason is cleared only after it.
    Close();
    IgnoreFileSignals();
    FReason.clear();
    FCommitted = 0;
    FPath = Path;
    FName = QFile::encodeName(Path);
    FRemoved = false;
    const QByteArray Name = QFile::encodeName(Path);
    struct stat Before {};
    // A stat that fails counts as "not there yet". A file seen here leaves FCreated false, and
    // Discard will then not remove it.
    FCreated = ::stat(Name.constData(), &Before) != 0;
    // A pipe or a device is never opened at all when it is seen first (opening some devices
    // acts on them); a folder gets its own reason.
    if (!FCreated && !S_ISREG(Before.st_mode)) {
        FReason = S_ISDIR(Before.st_mode) ? FailureReason(EISDIR) : NotRegularFile();
        FCreated = false;
        return false;
    }
    // Not emptied yet, and never blocking: should a named pipe take the name meanwhile, without
    // a reader it fails at once (ENXIO), with one it is refused below.
    FHandle = ::open(Name.constData(),
                     O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | (Append ? O_APPEND : 0), 0666);
    if (FHandle < 0) {
        FReason = FailureReason(errno, Path);
        return false;
    }
    // Checked again on the descriptor itself, since the name may have come to mean something else
    // after stat. Clearing FCreated keeps Discard from removing what was found.
    struct stat Info {};
    if (::fstat(FHandle, &Info) != 0 || !S_ISREG(Info.st_mode)) {
        FReason = NotRegularFile();
        FCreated = false;
        Close();
        return false;
    }
    if (Append) {
        // A file of 500 bytes starts with FCommitted at 500, so a first piece that fails halfway
        // is cut back to 500 and the old contents stay.
        FCommitted = Info.st_size;
        // F_SETFL replaces the status flags: O_NONBLOCK goes, and O_APPEND must be named again to
        // stay.
        if (::fcntl(FHandle, F_SETFL, O_APPEND) != 0) {
            FReason = FailureReason(errno, Path);
            Close();
            return false;
        }
        return true;
    }
    // The file is emptied only now that the descriptor is known to be a regular file.
    if (::fcntl(FHandle, F_SETFL, 0) != 0 || ::ftruncate(FHandle, 0) != 0) {
        FReason = FailureReason(errno, Path);
        Discard();
        return false;
    }
    return true;
}

// The system may take less than it is offered: of 100 bytes it may take 60, and the loop then
// offers the other 40. An empty piece succeeds without a system call.
bool TFileWriter::Write(std::string_view Piece) {
    if (FHandle < 0) {
        return false;
    }
    std::size_t Done = 0;
    while (Done < Piece.size()) {
        const ssize_t Now = ::write(FHandle, Piece.data() + Done, Piece.size() - Done);
        if (Now < 0 && errno == EINTR) {
            continue;
        }
        if (Now <= 0) {
            // A write that takes nothing yet reports no error leaves no errno to read; it is told
            // as a full disk, which also ends the loop.
            FReason = FailureReason(Now < 0 ? errno : ENOSPC);
            // Whatever part of the piece went out is taken back.
            if (Done > 0 && ::ftruncate(FHandle, FCommitted) == 0) {
                ::lseek(FHandle, FCommitted, SEEK_SET);
            }
            return false;
        }
        Done += static_cast<std::size_t>(Now);
    }
    FCommitted += static_cast<long long>(Piece.size());
    return true;
}

bool TFileWriter::StillThere(bool AtPath) {
    struct stat Info {};
    if (FHandle < 0 || ::fstat(FHandle, &Info) != 0 || Info.st_nlink == 0) {
        FReason = QCoreApplication::translate("UserFiles", "файл удалён во время записи");
        // A writer that is not open fails this check too, but no file was removed then, so
        // Removed() stays false.
        FRemoved = FHandle >= 0;
        return false;
    }
    // A move keeps the file's link: only the path tells that it went.
    struct stat There {};
    if (AtPath && (::stat(FName.constData(), &There) != 0 || There.st_dev != Info.st_dev ||
                   There.st_ino != Info.st_ino)) {
        // Device and inode together identify a file. The one being written still has a link
        // somewhere, so FRemoved is not set.
        FReason = QCoreApplication::translate("UserFiles", "файл перемещён или заменён другим");
        return false;
    }
    return true;
}

bool TFileWriter::Close() {
    if (FHandle < 0) {
        return true;
    }
    const int Handle = FHandle;
    // Forgotten before closing, so that a close that fails is not repeated later, when the number
    // may belong to another file.
    FHandle = -1;
    if (::close(Handle) != 0) {
        FReason = FailureReason(errno);
        return false;
    }
    return true;
}

void TFileWriter::Discard() {
    // Worked out before Close, after which IsOpen is false. A writer already closed removes
    // nothing.
    const bool Remove = IsOpen() && FCreated;
    Close();
    if (Remove && QFileInfo(FPath).isFile()) {
        QFile::remove(FPath);
    }
    FCreated = false;
}

bool WriteWholeFile(const QString& Path, std::string_view Bytes, QString& Reason) {
    IgnoreFileSignals();
    Reason.clear();
    QFileInfo Info(Path);
    if (Info.exists() && !Info.isFile()) {
        Reason = Info.isDir() ? FailureReason(EISDIR) : NotRegularFile();
        return false;
    }
    QSaveFile File(Path);
    // The reason is the system's errno of the call that failed, told in the interface's words.
    errno = 0;
    bool Ok = File.open(QIODevice::WriteOnly);
    // Saved at once, before a later call can change it. Setting errno to zero before each step
    // keeps an old error from being taken for a new one.
    int Error = errno;
    if (Ok) {
        errno = 0;
        const auto Size = static_cast<qint64>(Bytes.size());
        // The flush hands buffered bytes to the system here, so their failure is seen before the
        // commit.
        Ok = File.write(Bytes.data(), Size) == Size && File.flush();
        Error = errno;
    }
    if (Ok) {
        errno = 0;
        Ok = File.commit();
        Error = errno;
    } else {
        File.cancelWriting();
    }
    if (!Ok) {
        Reason = Error != 0 ? FailureReason(Error, Path)
                            : QCoreApplication::translate("UserFiles", "файл не удалось записать");
    }
    return Ok;
}

QString SavedText(const QString& Path) {
    const QFileInfo File(Path);
    return QCoreApplication::translate("UserFiles", "Сохранено в файл «%1» в папке «%2»")
        .arg(File.fileName(), QDir::toNativeSeparators(File.absolutePath()));
}

bool SaveWholeFile(QWidget* Parent, TUserFile What, const QString& Path, std::string_view Bytes) {
    QString Reason;
    if (!WriteWholeFile(Path, Bytes, Reason)) {
        ReportFailure(Parent, What, Path, Reason);
        return false;
    }
    return true;
}

bool SaveWholeFile(QWidget* Parent, TUserFile What, const QString& Path, const QByteArray& Bytes) {
    return SaveWholeFile(
        Parent, What, Path,
        std::string_view(Bytes.constData(), static_cast<std::size_t>(Bytes.size())));
}

// The picture is encoded in memory first, and its bytes then take the same route to the disk as
// other whole files.
bool SavePng(QWidget* Parent, TUserFile What, const QString& Path, const QImage& Image) {
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    QImageWriter(&Buffer, "png").write(Image);
    return SaveWholeFile(Parent, What, Path, Bytes);
}

} // namespace UserFiles
