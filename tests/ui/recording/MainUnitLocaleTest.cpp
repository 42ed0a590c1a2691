// A recording is the same bytes whatever locale the program adopted: the rows of
// carb-engine-cli trace (run under the C locale) and the controls, under C, ru_RU and de_DE.
#include "MainUnitTestSupport.h"
#include "RecordingTestSupport.h"
#include "UserFilesSeams.h"

#include "analysis/TraceCsv.h"
#include "cli/CliApp.h"
#include "support/LocaleScope.h"
#include "ui/projection/ProjectionActions.h"

#include <QAction>
#include <QLocale>
#include <QTemporaryDir>

#include <sstream>
#include <string>

namespace {

class MainUnitLocaleTest : public MainFormTest, public testing::WithParamInterface<const char*> {
protected:
    TUserFilesSeams Seams;
    QTemporaryDir Folder;
};

TEST_P(MainUnitLocaleTest, TheFileIsTheCliTraceByteForByte) {
    constexpr int Steps = 800; // through intake, compression, power and into exhaust
    std::string Expected;
    {
        // The expected text is produced inside this scope, which ends before the tested locale is
        // adopted.
        const TLocaleScope C("C");
        std::ostringstream Out, Err;
        ASSERT_EQ(RunCli({"trace", "--steps", std::to_string(Steps)}, Out, Err), ExitOk);
        for (const std::string& Line : Lines(Out.str())) {
            // The first line, met while Expected is still empty, is the header and gets the column
            // names; each later one gets the control values of an untouched window.
            Expected += Line + (Expected.empty() ? ",speed,advance,throttle,model,gas,compression\n"
                                                 : ",1,0,1,specified,monatomic,6\n");
        }
    }
    // The C library's locale and Qt's default locale are separate settings, so both are switched
    // before recording starts.
    const TLocaleScope Scope(GetParam());
    CARB_REQUIRE_LOCALE(Scope, GetParam());
    const QLocale Before;
    QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
    const QString Path = Folder.filePath("recording.csv");
    // The file must be chosen before the action is triggered, since starting a recording asks for
    // it.
    TUserFilesSeams::ChooseFile(Path);
    Form->Projection->RecordAction->trigger();
    // At speed 1 a tick is one engine step, so 800 ticks match the trace's 800 steps.
    Tick(Steps);
    Form->Projection->RecordAction->trigger();
    QLocale::setDefault(Before);
    EXPECT_TRUE(Seams.Reports.isEmpty());
    const std::string Recorded = FileBytes(Path);
    // Comparing inside EXPECT_TRUE keeps a failure to the two sizes instead of printing both files
    // whole.
    EXPECT_TRUE(Recorded == Expected) << "under " << GetParam() << ", " << Recorded.size()
                                      << " bytes against " << Expected.size();
}

INSTANTIATE_TEST_SUITE_P(Locales, MainUnitLocaleTest, testing::ValuesIn(DataFileLocales),
                         [](const testing::TestParamInfo<const char*>& Info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique.
                             return LocaleTestName(Info.param);
                         });

} // namespace
