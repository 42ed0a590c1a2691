// «Файл → Открыть урок…» and «Сохранить урок…» on the whole program: every field of a setup
// reaches the engine and the windows, the engine starts afresh, a bad file changes nothing and
// is told once, and save → open → save gives the same file.
#include "ui/classroom/LessonActions.h"

#include "UserFilesSeams.h"
#include "app/ProgramWindows.h"
#include "app/Workspace.h"

#include "engine/EngineOptions.h"
#include "session/Simulation.h"
#include "session/TimeControl.h"
#include "ui/classroom/ActionTable.h"
#include "ui/classroom/ClassroomActions.h"
#include "ui/classroom/CompressionActions.h"
#include "ui/classroom/HelpWindow.h"
#include "ui/classroom/ModelActions.h"
#include "ui/common/Settings.h"
#include "ui/cycle/CycleWindow.h"
#include "ui/i18n/Language.h"
#include "ui/journal/JournalWindow.h"
#include "ui/main/MainUnit.h"
#include "ui/projection/Contrast.h"
#include "ui/projection/ProjectionActions.h"
#include "ui/projection/Zoom.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QByteArray FileBytes(const QString& Path) {
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// Each test gets the whole program in a folder of its own, with an engine that moves only when the
// test calls Run. Language, contrast, zoom, screen source and settings path belong to the process,
// not to the fixture, so a test that changes another such setting must have it put back in
// TearDown.
class LessonActionsTest : public ::testing::Test {
protected:
    // The settings path and the screen are set before the windows are assembled, so that what
    // these read while being built comes from the temporary folder and a 1920 × 1080 screen, not
    // from the machine running the tests.
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        SavedSettings = Settings::FilePath();
        Settings::SetFilePath(Folder.filePath("settings.ini"));
        SetScreen(QSize(1920, 1080));
        Windows = AssembleProgramWindows(Folder.filePath("journal.csv"));
        Windows.Main->Timer->SetEnabled(false);
        Windows.Main->show();
    }

    // Brings the process back to what the next SetUp expects, Russian and 100 % zoom among it. The
    // settings path goes back last, so that anything the calls before it store still lands in the
    // temporary folder.
    void TearDown() override {
        SetLanguage(TLanguage::Russian);
        Windows.Close();
        TContrast::Set(false);
        SetApplicationZoom(1);
        SetAvailableAreaSource(nullptr);
        Settings::SetFilePath(SavedSettings);
    }

    // Size is captured by value because the source is called after this function has returned.
    // Every widget gets the same area, whichever one asks.
    static void SetScreen(QSize Size) {
        SetAvailableAreaSource([Size](const QWidget&) { return QRect(QPoint(0, 0), Size); });
    }

    // A name used twice overwrites the earlier file, which the tests with several cases rely on.
    // The file is closed as File goes out of scope, so its bytes are written before the caller
    // opens the path. ASSERT cannot stand in a function that returns a value, hence EXPECT.
    QString Write(const QString& Name, const QByteArray& Bytes) {
        const QString Path = Folder.filePath(Name);
        QFile File(Path);
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Bytes);
        return Path;
    }

    void Run(int Ticks) {
        for (int I = 0; I < Ticks; ++I) {
            Windows.Main->RunTick(1);
        }
    }

    TLessonActions& Lesson() { return *Windows.Lesson; }
    TMainForm& Main() { return *Windows.Main; }
    // Looked up at each call, so that no test keeps a reference across an Open, which starts the
    // engine afresh.
    const TCarbEngine& Engine() { return *Windows.Session->FEngine; }
    bool HelpOpen() { return Main().Classroom->Help().isVisible(); }

    QTemporaryDir Folder;
    QString SavedSettings;
    TProgramWindows Windows;
};

// The bad-file test makes its files by replacing pieces of this text, such as "speed": 25 and the
// list of panels. A replacement that finds nothing leaves a good file, so a change of spelling or
// spacing here has to be made there too. The panels stay last, because that test wants a fault
// after every good field.
const QByteArray EveryField = R"({
  "format": "carb-engine-lesson",
  "version": 1,
  "title": "Опыт 3",
  "note": "Сравните КПД при ε = 8,5.",
  "model": "refined",
  "gas": "air",
  "compression": 8.5,
  "advance": 0.7,
  "throttle": 0.4,
  "speed": 25,
  "autoSpeed": false,
  "zoom": 150,
  "contrast": true,
  "language": "en",
  "layout": "lesson",
  "panels": ["cycle", "journal", "help", "lab"]
}
)";

TEST_F(LessonActionsTest, OpeningAppliesEveryFieldAndStartsTheEngineAfresh) {
    Run(200);
    const Extended Before = Engine().FTime;
    ASSERT_GT(Before, 0);
    TUserFilesSeams Seams;
    ASSERT_TRUE(Lesson().Open(Write("every.carb-lesson", EveryField)));
    EXPECT_TRUE(Seams.Reports.isEmpty());

    TEngineOptions Refined;
    ASSERT_TRUE(ParseModel("refined", Refined));
    Refined.Gas = TGas::Air;
    EXPECT_EQ(Windows.Session->Options(), Refined);
    EXPECT_EQ(Main().Compression->Wanted(), 8.5L);
    EXPECT_EQ(Main().PreDet->value(), 7);
    EXPECT_EQ(Main().Axell->value(), 4);
    // Compared exactly, so the expected value is formed as the bar's position times 0.1L. Neither
    // 0.1 nor 0.7 has an exact binary form, and a literal 0.7 could differ from 7 * 0.1L in the
    // last bits.
    EXPECT_EQ(Windows.Session->Advance(), 7 * 0.1L);
    EXPECT_EQ(Windows.Session->Throttle(), 4 * 0.1L);
    EXPECT_EQ(Engine().FAdvance, 7 * 0.1L);
    EXPECT_EQ(Engine().FThrottle, 4 * 0.1L);
    EXPECT_LT(Engine().FTime, Before); // a fresh engine, as «Сброс» makes
    // The wanted ratio was checked right after the Open; the engine's own is checked only once a
    // tick has run.
    Run(1);
    EXPECT_EQ(Engine().FCompression, 8.5L);
    EXPECT_EQ(Main().Speed->value(), 25);
    EXPECT_FALSE(Main().AutoSpeed->isChecked());
    EXPECT_EQ(Main().Projection->WantedZoom(), 1.5);
    // «Урок» shows the largest step up to the one wanted at which the panels fit this screen.
    EXPECT_LE(Main().Projection->Zoom(), 1.5);
    EXPECT_EQ(Windows.Workspace->LayoutId(), QStringLiteral("lesson"));
    EXPECT_TRUE(TContrast::On());
    EXPECT_TRUE(Main().Projection->ContrastAction->isChecked());
    EXPECT_EQ(CurrentLanguage(), TLanguage::English);
    EXPECT_EQ(Lesson().Current().Layout, QStringLiteral("lesson"));
    for (const char* Panel : {"cycle", "journal", "help", "lab"}) {
        EXPECT_TRUE(Windows.Workspace->IsPanelOpen(QString::fromLatin1(Panel))) << Panel;
    }
    EXPECT_TRUE(HelpOpen());

    // Said on the scene, in the language the setup chose, until its timer ends.
    const QString Message = Lesson().LastMessage();
    // The words around it are English, but the title stays Russian: the file gives it as one text,
    // not one for each language.
    EXPECT_TRUE(Message.startsWith(QStringLiteral("Lesson “Опыт 3” opened: ")))
        << Message.toStdString();
    EXPECT_TRUE(Message.contains(QStringLiteral("zoom 150 %"))) << Message.toStdString();
    EXPECT_TRUE(Message.endsWith(QStringLiteral("Сравните КПД при ε = 8,5.")));
    EXPECT_EQ(Lesson().Note->text(), Message);
    EXPECT_TRUE(Lesson().Note->isVisible());
    ASSERT_TRUE(Lesson().NoteTimer->isActive());
    // The time is not waited out: the timer is stopped and its signal raised by hand. QTimer's
    // timeout is a private signal, hence the call by name, and the direct connection runs the
    // handler before the next line looks at the note.
    Lesson().NoteTimer->stop();
    QMetaObject::invokeMethod(Lesson().NoteTimer, "timeout", Qt::DirectConnection);
    EXPECT_FALSE(Lesson().Note->isVisible());
}

TEST_F(LessonActionsTest, SaysTheTitleAndNoteInTheLanguageTheSetupChose) {
    TUserFilesSeams Seams;
    // English comes first, so that the second pass has to switch back to Russian and not merely
    // keep what SetUp had.
    for (const char* Language : {"en", "ru"}) {
        ASSERT_TRUE(
            Lesson().Open(Write("two.carb-lesson", QByteArray(R"({"format": "carb-engine-lesson",
          "version": 1, "language": ")") + Language + R"(",
          "title": {"ru": "Опыт", "en": "Experiment"},
          "note": {"ru": "Сравните.", "en": "Compare."}})")));
        const std::string Message = Lesson().LastMessage().toStdString();
        const bool English = *Language == 'e';
        EXPECT_TRUE(
            Message.starts_with(English ? "Lesson “Experiment” opened: " : "Урок «Опыт» открыт: "))
            << Message;
        EXPECT_TRUE(Message.ends_with(English ? ".\nCompare." : ".\nСравните.")) << Message;
    }
}

TEST_F(LessonActionsTest, ClosesThePanelsItDoesNotListAndKeepsWhatItLeavesOut) {
    // Two panels are opened that the file does not list, and the speed is set to 40, so that both
    // rules show: a list of panels replaces what was open, while a field left out keeps its value.
    Windows.Cycle->Open();
    Main().Classroom->ShowHelp(QString());
    Main().Speed->setValue(40);
    TUserFilesSeams Seams;
    ASSERT_TRUE(Lesson().Open(Write("panels.carb-lesson", R"({"format": "carb-engine-lesson",
      "version": 1, "panels": ["journal"]})")));
    EXPECT_FALSE(Windows.Cycle->isVisible());
    EXPECT_TRUE(Windows.Journal->isVisible());
    EXPECT_FALSE(HelpOpen());
    EXPECT_EQ(Main().Speed->value(), 40);
    EXPECT_EQ(CurrentLanguage(), TLanguage::Russian);
    // Without a title the message opens with the bare words, and it names only what the file set:
    // the one panel, not the speed or the language.
    EXPECT_EQ(Lesson().LastMessage(), QStringLiteral("Урок открыт: открыты: журнал."));
    // Sized for the zoom it was shown at, the note goes at a new one.
    EXPECT_TRUE(Lesson().Note->isVisible());
    Main().Projection->SetZoom(1.5);
    EXPECT_FALSE(Lesson().Note->isVisible());
}

// "model": "bench" chooses the bench through the model menu's item, with its speed and burn; the
// advance in degrees and the throttle in atm set the bars as the bench shows them, and saving
// writes them so again.
TEST_F(LessonActionsTest, ABenchSetupChoosesTheBenchWithItsBars) {
    const QByteArray Bench = R"({
  "format": "carb-engine-lesson",
  "version": 1,
  "model": "bench",
  "compression": 8,
  "advance": 24,
  "throttle": 0.6,
  "rpm": 2000,
  "burnDuration": 40
}
)";
    TUserFilesSeams Seams;
    ASSERT_TRUE(Lesson().Open(Write("bench.carb-lesson", Bench)));
    EXPECT_TRUE(Seams.Reports.isEmpty()) << Seams.Reports.join('\n').toStdString();
    ASSERT_TRUE(Windows.Session->BenchChosen());
    EXPECT_TRUE(Main().Model->BenchAction->isChecked());
    EXPECT_EQ(Windows.Session->BenchOptions().Rpm, 2000);
    EXPECT_EQ(Windows.Session->BenchOptions().BurnDuration, 40);
    // The bench's advance goes in steps of 6 degrees, so 24 is position 4. The throttle goes in
    // tenths, so 0.6 is position 6.
    EXPECT_EQ(Main().PreDet->value(), 4);
    EXPECT_EQ(Main().Axell->value(), 6);
    EXPECT_EQ(Windows.Session->BenchSettings(),
              (TBenchSettings{.Compression = 8, .Advance = 24, .Throttle = 0.6}));
    EXPECT_TRUE(Lesson().LastMessage().contains(QStringLiteral("24° до ВМТ")))
        << Lesson().LastMessage().toStdString();
    // Current reads the bars back in the bench's units: advance position 4 means 24 here, where
    // off the bench it would be 0.4.
    const TLessonSetup Now = Lesson().Current();
    EXPECT_EQ(Now.Model, QStringLiteral("bench"));
    EXPECT_EQ(Now.Advance, 24);
    EXPECT_EQ(Now.Throttle, 0.6);
    EXPECT_EQ(Now.Rpm, 2000);
    EXPECT_EQ(Now.BurnDuration, 40);
    EXPECT_FALSE(Now.Gas);
    const QString Saved = Folder.filePath("saved.carb-lesson");
    ASSERT_TRUE(Lesson().Save(Saved));
    EXPECT_TRUE(
        FileBytes(Saved).contains("\"advance\": 24,\n  \"throttle\": 0.6,\n  \"rpm\": 2000,\n"
                                  "  \"burnDuration\": 40,"))
        << FileBytes(Saved).toStdString();
}

TEST_F(LessonActionsTest, SaveOpenSaveGivesTheSameFile) {
    Main().Model->Choose([] {
        TEngineOptions Options;
        ParseModel("refined", Options);
        return Options;
    }());
    Main().Compression->Choose(4.5L);
    Main().PreDet->setValue(2);
    Main().Speed->setValue(60);
    Windows.Journal->Open();
    const QString First = Folder.filePath("first.carb-lesson");
    const QString Second = Folder.filePath("second.carb-lesson");
    TUserFilesSeams Seams;
    ASSERT_TRUE(Lesson().Save(First));
    // Another state between, so that the open has everything to set again.
    Main().Compression->Choose(9);
    Main().PreDet->setValue(9);
    Main().Speed->setValue(3);
    Windows.Journal->close();
    ASSERT_TRUE(Lesson().Open(First));
    ASSERT_TRUE(Lesson().Save(Second));
    EXPECT_EQ(FileBytes(Second).toStdString(), FileBytes(First).toStdString());
    EXPECT_TRUE(FileBytes(First).contains("\"compression\": 4.5,\n  \"advance\": 0.2,"));
    EXPECT_TRUE(FileBytes(First).contains("\"panels\": [\"journal\"]"));
    // The setup opened and saved again keeps its own text, its title and "fit" too.
    const QString Projector =
        Write("projector.carb-lesson",
              FileBytes(QStringLiteral(CARB_LESSONS_DIR "/projector.carb-lesson")));
    // The shipped file is opened from a copy in the temporary folder. The saves of two rounds are
    // then compared with each other; First is written over and no longer holds the earlier state.
    ASSERT_TRUE(Lesson().Open(Projector));
    ASSERT_TRUE(Lesson().Save(Second));
    ASSERT_TRUE(Lesson().Open(Second));
    ASSERT_TRUE(Lesson().Save(First));
    EXPECT_EQ(FileBytes(Second).toStdString(), FileBytes(First).toStdString());
    EXPECT_TRUE(
        FileBytes(First).contains("\"title\": {\"ru\": \"Проектор\", \"en\": \"Projector\"}"));
    EXPECT_TRUE(FileBytes(First).contains("\"zoom\": \"fit\""));
    EXPECT_TRUE(Seams.Reports.isEmpty()) << Seams.Reports.join('\n').toStdString();
}

TEST_F(LessonActionsTest, WithAutoSpeedTheSpeedIsNotWritten) {
    Main().AutoSpeed->setChecked(true);
    // setChecked does not emit clicked, so the click handler is called here by hand.
    Main().AutoSpeedClick(Main().AutoSpeed);
    const QString Path = Folder.filePath("auto.carb-lesson");
    ASSERT_TRUE(Lesson().Save(Path));
    EXPECT_TRUE(FileBytes(Path).contains("\"autoSpeed\": true"));
    EXPECT_FALSE(FileBytes(Path).contains("\"speed\""));
}

// The largest step at which the main window fits, resolved against the screen it is on.
TEST_F(LessonActionsTest, FitTakesTheLargestZoomTheScreenHolds) {
    const struct {
        QSize Screen;
        qreal Zoom;
    } Screens[] = {{{800, 600}, 1}, {{1024, 768}, 1.5}, {{1366, 768}, 1.5}, {{2560, 1440}, 2}};
    TUserFilesSeams Seams;
    const QString Path = Write("fit.carb-lesson", R"({"format": "carb-engine-lesson",
      "version": 1, "zoom": "fit"})");
    for (const auto& Case : Screens) {
        SCOPED_TRACE(Case.Screen.width());
        SetScreen(Case.Screen);
        // Back to 100 %, so that the step found comes from the new screen, not from the case
        // before.
        Main().Projection->SetZoom(1);
        ASSERT_TRUE(Lesson().Open(Path));
        EXPECT_EQ(Main().Projection->Zoom(), Case.Zoom);
        // "fit" is worked out at the Open: the wanted zoom becomes the step itself, while the
        // setup to be saved still says "fit".
        EXPECT_EQ(Main().Projection->WantedZoom(), Case.Zoom);
        EXPECT_EQ(Lesson().Current().Zoom, LessonFitZoom);
    }
}

TEST_F(LessonActionsTest, ABadFileIsToldOnceAndChangesNothing) {
    Main().Speed->setValue(33);
    Run(50);
    const QByteArray Before = SerializeLessonSetup(Lesson().Current());
    const Extended Time = Engine().FTime;
    // Each file is EveryField with one thing spoilt, in a copy where replace is used, since that
    // works in place. The truncated one loses 20 bytes, which cuts it just before the closing
    // quote of "journal"; 10 << 20 puts 10485760 bytes in place of one word.
    const std::vector<std::pair<const char*, QByteArray>> Files = {
        // Every field good up to the last, which is not: nothing before it may be applied.
        {"unknown field", QByteArray(EveryField).replace("\"panels\"", "\"panes\"")},
        {"out of range", QByteArray(EveryField).replace("\"speed\": 25", "\"speed\": 250")},
        {"wrong type",
         QByteArray(EveryField).replace("[\"cycle\", \"journal\", \"help\", \"lab\"]", "3")},
        {"truncated", EveryField.left(EveryField.size() - 20)},
        {"not UTF-8", QByteArray(EveryField).replace("Опыт 3", "\xCE\xEF\xFB\xF2 3")},
        {"10 MB", QByteArray(EveryField).replace("Сравните", QByteArray(10 << 20, 'x'))},
    };
    for (const auto& [Name, Bytes] : Files) {
        SCOPED_TRACE(Name);
        // New for each file, so that the count of one report below is for this file alone.
        TUserFilesSeams Seams;
        EXPECT_FALSE(Lesson().Open(Write("bad.carb-lesson", Bytes)));
        ASSERT_EQ(Seams.Reports.size(), 1);
        EXPECT_TRUE(Seams.Reports[0].contains(QStringLiteral("bad.carb-lesson")));
        EXPECT_EQ(Seams.Titles, QStringList{UserFiles::FailureTitle(UserFiles::TFailure::Reading)});
        EXPECT_EQ(SerializeLessonSetup(Lesson().Current()), Before);
        EXPECT_EQ(Engine().FTime, Time);
        EXPECT_FALSE(Windows.Cycle->isVisible());
        EXPECT_FALSE(Windows.Journal->isVisible());
        EXPECT_FALSE(TContrast::On());
        EXPECT_EQ(CurrentLanguage(), TLanguage::Russian);
        EXPECT_FALSE(Lesson().Note->isVisible());
    }
    TUserFilesSeams Seams;
    // A path that does not exist and one that is a folder end as a bad file does: false, and one
    // report each.
    EXPECT_FALSE(Lesson().Open(Folder.filePath("missing.carb-lesson")));
    EXPECT_FALSE(Lesson().Open(Folder.path()));
    EXPECT_EQ(Seams.Reports.size(), 2);
}

TEST_F(LessonActionsTest, TheFileMenuOpensAndSavesThroughItsDialogs) {
    QMenu& File = *Main().Menu->File;
    ASSERT_GE(File.actions().size(), 2);
    EXPECT_EQ(File.actions()[0], Lesson().OpenAction);
    EXPECT_EQ(File.actions()[1], Lesson().SaveAction);
    EXPECT_EQ(Lesson().OpenAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    TUserFilesSeams Seams;
    // The dialog's answer has no suffix; the file found below shows that saving adds .carb-lesson.
    TUserFilesSeams::ChooseFile(Folder.filePath("menu"));
    Lesson().SaveAction->trigger();
    ASSERT_TRUE(QFile::exists(Folder.filePath("menu.carb-lesson")));
    Main().Speed->setValue(77);
    TUserFilesSeams::ChooseFileToOpen(Folder.filePath("menu.carb-lesson"));
    Lesson().OpenAction->trigger();
    EXPECT_NE(Main().Speed->value(), 77);
    EXPECT_TRUE(Seams.Reports.isEmpty());
}

// The first argument is the program's own name. After --lesson the next argument is taken as a
// file even if it starts with a dash, so -b.carb-lesson is a name and not an option. An unknown
// option such as --fast is an error, and so is a second file.
TEST(ProgramArgumentsTest, TakesOneLessonFileOrTellsWhatIsWrong) {
    const struct {
        QStringList Arguments;
        const char* Lesson;
        bool Error;
    } Cases[] = {
        {{"carb-engine"}, "", false},
        {{"carb-engine", "a.carb-lesson"}, "a.carb-lesson", false},
        {{"carb-engine", "--lesson", "-b.carb-lesson"}, "-b.carb-lesson", false},
        {{"carb-engine", "--lesson"}, "", true},
        {{"carb-engine", "--fast"}, "", true},
        {{"carb-engine", "a.carb-lesson", "b.carb-lesson"}, "", true},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Arguments.join(' ').toStdString());
        const TProgramArguments Parsed = ParseProgramArguments(Case.Arguments);
        EXPECT_EQ(Parsed.Lesson.toStdString(), Case.Lesson);
        // A non-empty Error marks a refusal. Lesson stays empty with it, and the text has to
        // mention --lesson.
        EXPECT_EQ(!Parsed.Error.isEmpty(), Case.Error);
        if (Case.Error) {
            EXPECT_TRUE(Parsed.Error.contains(QStringLiteral("--lesson")));
        }
    }
}

} // namespace
