// Data files are the same bytes whatever numeric locale the process has adopted.
#include "analysis/TraceCsv.h"

#include <clocale>
#include <gtest/gtest.h>
#include <string>

namespace {

// Sets LC_NUMERIC for one test and puts the previous one back.
class TNumericLocale {
public:
    explicit TNumericLocale(const char* Name)
        : FPrevious(std::setlocale(LC_NUMERIC, nullptr)) {
        FActive = std::setlocale(LC_NUMERIC, Name) != nullptr;
    }
    ~TNumericLocale() { std::setlocale(LC_NUMERIC, FPrevious.c_str()); }
    TNumericLocale(const TNumericLocale&) = delete;
    TNumericLocale& operator=(const TNumericLocale&) = delete;
    bool Active() const { return FActive; }

private:
    std::string FPrevious;
    bool FActive = false;
};

} // namespace

TEST(TraceCsvLocale, RealsUseAPointUnderDecimalCommaLocales) {
    const std::string InC = CsvReal(0.1L) + ',' + CsvReal(-12345.678L) + ',' + CsvReal(1e-30L);
    for (const char* Name : {"ru_RU.UTF-8", "de_DE.UTF-8"}) {
        TNumericLocale Locale(Name);
        if (!Locale.Active()) {
            continue; // the locale is not generated on this machine
        }
        const std::string Here = CsvReal(0.1L) + ',' + CsvReal(-12345.678L) + ',' + CsvReal(1e-30L);
        EXPECT_EQ(Here, InC) << Name;
    }
    EXPECT_EQ(CsvReal(0.5L), "0.5");
}
