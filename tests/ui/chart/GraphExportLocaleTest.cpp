// The chart's CSV is the same bytes whatever locale the program adopted: carb-engine-cli
// sweep's output (run under the C locale), under C, ru_RU and de_DE.
#include "ui/chart/GraphExport.h"

#include "GraphUnitSupport.h"
#include "UserFilesSeams.h"

#include "cli/CliApp.h"
#include "support/LocaleScope.h"
#include "ui/chart/GraphInstrument.h"

#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>

#include <sstream>
#include <string>

namespace {

// Compares the file saved by the chart's CSV button with the advance sweep that RunCli writes to a
// string stream. The expected text is made first, under the C locale, and then the parameter's
// locale is put in force for both the C++ runtime and Qt before the form sweeps and saves. A
// decimal comma or digit grouping slipping in anywhere on that path would change the bytes.
class GraphExportLocaleTest : public TGraphFormTest,
                              public testing::WithParamInterface<const char*> {
protected:
    QTemporaryDir Dir;
    TUserFilesSeams Seams{[this](QWidget*, const QString& Text) { Reports << Text; }};
};

TEST_P(GraphExportLocaleTest, TheCsvIsTheCliSweepByteForByte) {
    std::string Expected;
    {
        // The block ends this scope before the parameter's locale is set, so the two do not
        // overlap.
        const TLocaleScope C("C");
        std::ostringstream Out, Err;
        ASSERT_EQ(RunCli({"sweep", "advance"}, Out, Err), ExitOk);
        Expected = Out.str();
    }
    const TLocaleScope Scope(GetParam());
    CARB_REQUIRE_LOCALE(Scope, GetParam());
    // A default-built QLocale is the current default, kept here to be put back before the
    // assertions on the file.
    const QLocale Before;
    QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
    const QString Path = Dir.filePath("chart.csv");
    TUserFilesSeams::ChooseFile(Path);
    ClickButton(Form.PreDet); // the sweep runs under the locale too
    Form.Instrument->CsvButton->click();
    QLocale::setDefault(Before);
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    EXPECT_EQ(File.readAll().toStdString(), Expected) << "under " << GetParam();
    EXPECT_TRUE(Reports.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Locales, GraphExportLocaleTest, testing::ValuesIn(DataFileLocales),
                         [](const testing::TestParamInfo<const char*>& Info) {
                             return LocaleTestName(Info.param);
                         });

} // namespace
