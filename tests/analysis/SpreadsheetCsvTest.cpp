// The spreadsheet form of the exact CSV rows.
#include "analysis/SpreadsheetCsv.h"

#include "analysis/TraceCsv.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(SpreadsheetCsv, EachKindOfFieldIsWrittenForASpreadsheet) {
    struct TCase {
        const char* Exact;
        const char* Comma; // with "," as the decimal separator
        const char* Point; // with "."
    };
    // Reals keep 15 significant digits, counted from the first nonzero one: 111088.242729430870121
    // keeps six before the point and nine after it. Trailing zeros go, so
    // 0.000249999999999999999857 rounds to 0.00025.
    const TCase Cases[] = {
        {"0", "0", "0"},
        {"1001", "1001", "1001"},
        {"-7", "-7", "-7"},
        {"0.700271906097913004628", "0,700271906097913", "0.700271906097913"},
        {"111088.242729430870121", "111088,242729431", "111088.242729431"},
        {"-12345.6789", "-12345,6789", "-12345.6789"},
        {"5.00000000000000000004e-07", "0,0000005", "0.0000005"}, // never an exponent
        {"0.000249999999999999999857", "0,00025", "0.00025"},
        {"-1.23456789012345678e-12", "-0,00000000000123456789012346",
         "-0.00000000000123456789012346"},
        {"1.5e+20", "150000000000000000000", "150000000000000000000"},
        {"true", "true", "true"},
        {"30%", "30%", "30%"},
        {"", "", ""},
        {"\"2;3\"", "\"2;3\"", "\"2;3\""}, // still one cell, still quoted
    };
    for (const TCase& Case : Cases) {
        EXPECT_EQ(SpreadsheetRow(Case.Exact, ","), Case.Comma) << Case.Exact;
        EXPECT_EQ(SpreadsheetRow(Case.Exact, "."), Case.Point) << Case.Exact;
    }
}

TEST(SpreadsheetCsv, AWholeRowKeepsItsFieldsAndTheirOrder) {
    // Cells are parted by semicolons, which leaves the comma free as the decimal sign. The cell
    // 2;3 needs its quotes to stay whole, and the empty field keeps its place.
    EXPECT_EQ(SpreadsheetRow("3,\"2;3\",0.5,,1e-07,7", ","), "3;\"2;3\";0,5;;0,0000001;7");
    // Inside quotes a comma does not split and a doubled quote stands for one.
    EXPECT_EQ(CsvFields("a,\"b,\"\"c\"\"\",,d"),
              (std::vector<std::string>{"a", "b,\"c\"", "", "d"}));
}

TEST(SpreadsheetCsv, AFileHasTheMarkTheHeaderGivenAndOneLinePerRow) {
    const std::string Exact = "step,volume\n0,0.25\n1,0.125\n";
    // The given names replace the exact header, after a UTF-8 byte order mark, and lines end in CR
    // LF although the input has LF alone.
    EXPECT_EQ(SpreadsheetFile(Exact, {"Шаг", "Объём; м³"}, ","),
              "\xEF\xBB\xBF"
              "Шаг;\"Объём; м³\"\r\n0;0,25\r\n1;0,125\r\n");
}

// 15 digits of the exact value, whatever real it is.
TEST(SpreadsheetCsv, FifteenDigitsOfTheValue) {
    for (const long double Value :
         {0.1L, 1.0L / 3, 2.0L / 3 * 1e5L, 123456789.123456789L, 2.0L / 3 * 1e-9L}) {
        const std::string Exact = CsvReal(Value);
        const std::string Sheet = SpreadsheetRow(Exact, ".");
        // Rounding to 15 digits is off by at most 5e-15 of the value, half this tolerance.
        EXPECT_NEAR(std::stold(Sheet), Value, Value * 1e-14L) << Exact;
        // Skips the leading zeros and point, which are not significant; 15 digits and perhaps a
        // point remain, hence 16.
        EXPECT_LE(Sheet.size() - Sheet.find_first_not_of("0."), 16u) << Sheet;
    }
}

} // namespace
