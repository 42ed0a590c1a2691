// Data files are the same bytes whatever numeric locale the process has adopted, and numbers
// are read with "." whatever it is.
#include "analysis/TraceCsv.h"

#include "support/LocaleScope.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class TraceCsvLocale : public testing::TestWithParam<const char*> {};

TEST_P(TraceCsvLocale, RealsUseAPointUnderDecimalCommaLocales) {
    const std::string InC = CsvReal(0.1L) + ',' + CsvReal(-12345.678L) + ',' + CsvReal(1e-30L);
    const TLocaleScope Scope(GetParam());
    CARB_REQUIRE_LOCALE(Scope, GetParam());
    const std::string Here = CsvReal(0.1L) + ',' + CsvReal(-12345.678L) + ',' + CsvReal(1e-30L);
    EXPECT_EQ(Here, InC);
    EXPECT_EQ(CsvReal(0.5L), "0.5");
    char* End = nullptr;
    const char* Text = "8.25";
    EXPECT_EQ(ReadCReal(Text, &End), 8.25L);
    EXPECT_EQ(End, Text + 4);
}

INSTANTIATE_TEST_SUITE_P(Locales, TraceCsvLocale, testing::ValuesIn(DataFileLocales),
                         [](const testing::TestParamInfo<const char*>& Info) {
                             return LocaleTestName(Info.param);
                         });

} // namespace
