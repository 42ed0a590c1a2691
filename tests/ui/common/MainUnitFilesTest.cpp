// Writing the user's files under faults: whole files replaced only when complete, signals that
// would end the process, and reasons in the interface's words.
#include "MainUnitTestSupport.h"
#include "UserFilesSeams.h"

#include "ui/common/UserFiles.h"
#include "ui/projection/ProjectionActions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

QByteArray ReadBytes(const QString& Path) {
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

void WriteBytes(const QString& Path, const QByteArray& Bytes) {
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    ASSERT_EQ(File.write(Bytes), Bytes.size());
}

// Lowers the file-size limit for its lifetime. The signal's default action stays in force, as
// in a shell with ulimit -f: the program's writer must keep it from ending the process.
class TSizeLimit {
public:
    explicit TSizeLimit(rlim_t Bytes) {
        std::signal(SIGXFSZ, SIG_DFL);
        getrlimit(RLIMIT_FSIZE, &FSaved);
        rlimit Limited = FSaved;
        Limited.rlim_cur = Bytes;
        FActive = setrlimit(RLIMIT_FSIZE, &Limited) == 0;
    }
    ~TSizeLimit() { setrlimit(RLIMIT_FSIZE, &FSaved); }
    TSizeLimit(const TSizeLimit&) = delete;
    TSizeLimit& operator=(const TSizeLimit&) = delete;
    bool Active() const { return FActive; }

private:
    rlimit FSaved{};
    bool FActive = false;
};

class MainUnitFilesTest : public MainFormTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        MainFormTest::SetUp();
    }
    QString File(const char* Name) { return Folder.filePath(Name); }

    TUserFilesSeams Seams;
    QTemporaryDir Folder;
};

TEST_F(MainUnitFilesTest, ASnapshotThatFailsKeepsTheOldFileByteForByte) {
    const QByteArray Old = "an older snapshot, not to be lost";
    WriteBytes(File("shot.png"), Old);
    TUserFilesSeams::ChooseFile(File("shot.png"));
    {
        const TSizeLimit Limit(1000); // far less than a picture of the window
        ASSERT_TRUE(Limit.Active());
        EXPECT_FALSE(Form->Projection->SaveSnapshot());
    }
    EXPECT_EQ(ReadBytes(File("shot.png")), Old);
    ASSERT_EQ(Seams.Reports.size(), 1);
    EXPECT_TRUE(Seams.Reports[0].contains("допустимый размер")) << Seams.Reports[0].toStdString();
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), QStringList{"shot.png"})
        << "no temporary file left";
    // Without the limit the same snapshot replaces it.
    EXPECT_TRUE(Form->Projection->SaveSnapshot());
    EXPECT_TRUE(ReadBytes(File("shot.png")).startsWith("\x89PNG"));
    EXPECT_EQ(Seams.Reports.size(), 1);
}

TEST(MainUnitFilesTest_UserFiles, AReaderThatWentAwayFailsTheWriteInsteadOfEndingTheProgram) {
    std::signal(SIGPIPE, SIG_DFL);
    UserFiles::IgnoreFileSignals();
    int Ends[2];
    ASSERT_EQ(::pipe(Ends), 0);
    ::close(Ends[0]);
    errno = 0;
    EXPECT_EQ(::write(Ends[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    ::close(Ends[1]);
    EXPECT_EQ(UserFiles::FailureReason(EPIPE), "читающая сторона закрыла файл");
}

// A reason for every path the user may choose, in the interface's words.
TEST(MainUnitFilesTest_UserFiles, AMissingFileInAFolderThatExistsIsNotAMissingFolder) {
    struct TCase {
        const char* Path;
        const char* Reason;
    };
    const TCase Cases[] = {
        {"/proc/carb-engine-test.csv", "в этой папке нельзя создавать файлы"},
        {"/no-such-folder-here/data.csv", "такой папки нет"},
    };
    for (const TCase& Case : Cases) {
        UserFiles::TFileWriter Writer;
        EXPECT_FALSE(Writer.Open(Case.Path)) << Case.Path;
        EXPECT_EQ(Writer.Reason(), Case.Reason) << Case.Path;
        QString Reason;
        EXPECT_FALSE(UserFiles::WriteWholeFile(Case.Path, "x", Reason)) << Case.Path;
        EXPECT_EQ(Reason, Case.Reason) << Case.Path;
    }
}

// Every file the windows write tells a failure in one message built one way: what was being
// written, the file, the reason in the interface's words, and a full stop.
TEST_F(MainUnitFilesTest, EveryWriterTellsAFailureInTheOneMessage) {
    using UserFiles::TUserFile;
    const QString Missing = File("missing-folder/file");
    const QString Reason = "такой папки нет";
    TUserFilesSeams::ChooseFile(Missing);
    EXPECT_FALSE(Form->Projection->SaveSnapshot());
    Form->Projection->ToggleRecording();
    EXPECT_FALSE(
        UserFiles::SaveWholeFile(Form.get(), TUserFile::Chart, Missing, std::string_view("x")));
    EXPECT_FALSE(UserFiles::SavePng(Form.get(), TUserFile::Journal, Missing,
                                    QImage(2, 2, QImage::Format_RGB32)));
    const QStringList Expected = {
        "Не удалось сохранить снимок в файл «" + Missing + "»: такой папки нет.",
        "Не удалось записать данные в файл «" + Missing + "»: такой папки нет.",
        "Не удалось сохранить график в файл «" + Missing + "»: такой папки нет.",
        "Не удалось сохранить журнал циклов в файл «" + Missing + "»: такой папки нет.",
    };
    EXPECT_EQ(Seams.Reports, Expected);
    const TUserFile Kinds[] = {TUserFile::Snapshot, TUserFile::Recording, TUserFile::Chart,
                               TUserFile::Journal};
    for (std::size_t I = 0; I < std::size(Kinds); ++I) {
        EXPECT_EQ(UserFiles::FailureMessage(Kinds[I], Missing, Reason),
                  Expected[static_cast<int>(I)]);
    }
    // What became of the data follows as a sentence of its own.
    EXPECT_EQ(UserFiles::FailureMessage(TUserFile::RecordingStopped, Missing, Reason,
                                        "Строки сохранены."),
              "Запись данных в файл «" + Missing +
                  "» остановлена: такой папки нет. Строки сохранены.");
    EXPECT_FALSE(QFileInfo::exists(File("missing-folder")));
}

// Appending (the journal) keeps what the file held: a piece that does not fit is taken back
// whole, one that fits follows the old bytes.
TEST_F(MainUnitFilesTest, AnAppendThatFailsKeepsTheFileAsItWas) {
    const QByteArray Old = "header\nrow 1\n";
    WriteBytes(File("journal.csv"), Old);
    UserFiles::TFileWriter Writer;
    {
        const TSizeLimit Limit(static_cast<rlim_t>(Old.size()) + 8);
        ASSERT_TRUE(Limit.Active());
        ASSERT_TRUE(Writer.OpenToAppend(File("journal.csv")));
        EXPECT_FALSE(Writer.Write("a row far longer than what the limit leaves\n"));
        EXPECT_EQ(Writer.Reason(), "файл превысил допустимый размер");
        EXPECT_EQ(ReadBytes(File("journal.csv")), Old);
        EXPECT_TRUE(Writer.Write("row 2\n"));
    }
    EXPECT_TRUE(Writer.Close());
    EXPECT_EQ(ReadBytes(File("journal.csv")), Old + "row 2\n");
    EXPECT_FALSE(Writer.OpenToAppend(Folder.path()));
    EXPECT_EQ(Writer.Reason(), "это папка, а не файл");
}

} // namespace
