// The files' texts in English: the recording's menu, the save dialog's file types and the
// spreadsheet form's header follow the interface's language.
#include "ProgramTestSupport.h"

#include "ui/common/SpreadsheetExport.h"
#include "ui/common/UserFiles.h"
#include "ui/projection/ProjectionActions.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

namespace {

class LanguageFilesTest : public LanguageTest {};

// The first toggle starts a recording and asks for a file, and the second stops it, so the header
// can be read from disk afterwards.
TEST_F(LanguageFilesTest, TheRecordingIntervalAndTheSpreadsheetFormSpeakEnglish) {
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    TProjectionActions& Projection = *Main->Projection;
    EXPECT_EQ(Projection.IntervalActions[0]->text(), "Every engine &step");
    EXPECT_EQ(Projection.IntervalActions[1]->text(), "Once per &frame");
    EXPECT_EQ(Projection.IntervalActions[2]->text(), "Once per engine &cycle");
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString Path = Folder.filePath("sheet.csv");
    QString Offered;
    UserFiles::SetChooseSaveFile(
        [&](QWidget*, const QString&, const QString&, const QString& Filter) {
            Offered = Filter;
            return Path;
        });
    // The chosen filter decides the form of the file: the second of the two offered types gives
    // semicolons between the columns.
    UserFiles::SetChosenFilter("Table for a spreadsheet (*.csv)");
    Projection.ToggleRecording();
    Projection.ToggleRecording();
    UserFiles::SetChooseSaveFile(nullptr);
    UserFiles::SetChosenFilter(QString());
    EXPECT_EQ(Offered, "CSV tables (*.csv);;Table for a spreadsheet (*.csv)");
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    // The line opens with the UTF-8 byte order mark. Captions holding a comma stand in quotes,
    // while "Step" does not.
    EXPECT_TRUE(File.readLine().startsWith("\xEF\xBB\xBF"
                                           "Step;Stroke;\"Crank angle, rad\";\"Crank speed, "
                                           "rad/s\";"));
    EXPECT_EQ(SpreadsheetExport::SweepColumns().front(), "Point");
}

} // namespace
