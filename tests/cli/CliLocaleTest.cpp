// Every command's output is the same bytes whatever locale the process runs under.
#include "CliTestSupport.h"

#include "support/LocaleScope.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The position of each entry matters: the locale test below looks up entry 3, the trace at advance
// 1, by its index to check its quoted field, so a command inserted ahead of it shifts that lookup.
// Fractional options such as 8.5 and 2500.5 put the reading of numbers under the locale as well as
// the printing.
const std::vector<std::vector<std::string>> Commands = {
    {"sweep", "compression"},
    {"sweep", "advance"},
    {"cycle", "--compression", "8.5", "--advance", "0.3", "--throttle", "0.7"},
    {"trace", "--steps", "1200", "--advance", "1"}, // its notified field has "2;3"
    {"trace", "--steps", "400", "--detonate", "300", "--throttle", "0.25"},
    {"ledger", "--advance", "0.3"},
    {"loop", "--compression", "10"},
    {"sweep", "throttle", "--model", "bench", "--advance", "12.5"},
    {"cycles", "--model", "bench", "--cycles", "2", "--throttle", "0.45", "--rpm", "2500.5"},
    {"trace", "--model", "bench", "--steps", "50", "--burn-duration", "42.5"},
    {"--help"},
};

std::vector<std::string> RunAll() {
    std::vector<std::string> Result;
    for (const auto& Args : Commands) {
        const TRun Run = RunTool(Args);
        EXPECT_EQ(Run.Status, ExitOk) << Args[0] << ": " << Run.Err;
        Result.push_back(Run.Out);
    }
    return Result;
}

// Where two outputs part, in a few lines rather than the whole output.
std::string FirstDifference(const std::string& Here, const std::string& InC) {
    std::size_t At = 0;
    while (At < Here.size() && At < InC.size() && Here[At] == InC[At]) {
        ++At;
    }
    // Up to 40 matching bytes lead in: a difference at byte 100 shows bytes 60 to 139. The test
    // for 40 keeps the unsigned subtraction from wrapping. When one output is a prefix of the
    // other, At is the shorter length, so From is still a valid start for both substr calls.
    const std::size_t From = At < 40 ? 0 : At - 40;
    return "at byte " + std::to_string(At) + ": \"" + Here.substr(From, 80) + "\" instead of \"" +
           InC.substr(From, 80) + "\"";
}

class CliLocale : public testing::TestWithParam<const char*> {};

TEST_P(CliLocale, EveryCommandPrintsTheSameBytesAsUnderC) {
    // The lambda bounds the life of the C scope: it is destroyed before the scope under test is
    // made, and only the outputs leave it.
    const std::vector<std::string> InC = [] {
        const TLocaleScope C("C");
        return RunAll();
    }();
    const TLocaleScope Scope(GetParam());
    CARB_REQUIRE_LOCALE(Scope, GetParam());
    const std::vector<std::string> Here = RunAll();
    ASSERT_EQ(Here.size(), Commands.size());
    for (std::size_t I = 0; I < Commands.size(); ++I) {
        // Compared inside EXPECT_TRUE so that a failure prints the short excerpt, not two whole
        // outputs.
        EXPECT_TRUE(Here[I] == InC[I]) << Commands[I][0] << " under " << GetParam() << ": "
                                       << FirstDifference(Here[I], InC[I]);
    }
    EXPECT_NE(InC[3].find(",\"2;3\""), std::string::npos) << "the trace has a two-stroke step";
}

INSTANTIATE_TEST_SUITE_P(Locales, CliLocale, testing::ValuesIn(DataFileLocales),
                         [](const testing::TestParamInfo<const char*>& Info) {
                             return LocaleTestName(Info.param);
                         });

} // namespace
