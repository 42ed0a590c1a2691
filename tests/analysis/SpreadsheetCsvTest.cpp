// The spreadsheet form of the exact CSV rows.
#include "analysis/SpreadsheetCsv.h"

#include "analysis/TraceCsv.h"
#include "support/CalcImport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Pins the text that exact CSV rows become for a spreadsheet: 15 significant digits with no
// exponent, a chosen decimal separator, semicolons between fields, and quotes around fields an
// import could split. The early tests compare literal output for single fields, a row and a file.
// The later ones pass the written text through ImportedCells, so a field is right when it comes
// back as the one cell it was. The last test starts from CsvReal and compares the numbers
// themselves.
TEST(SpreadsheetCsv, EachKindOfFieldIsWrittenForASpreadsheet) {
    struct TCase {
        const char* Exact;
        const char* Comma; // with "," as the decimal separator
        const char* Point; // with "."
    };
    // A decimal comma forces quotes and a decimal point does not, so most reals differ between the
    // columns. 111088.242729430870121 has six digits before the point, which leaves nine after it:
    // 111088.242729431. 0.000249999999999999999857 rounds up to 0.00025, its trailing zeros
    // dropped.
    const TCase Cases[] = {
        {"0", "0", "0"},
        {"1001", "1001", "1001"},
        {"-7", "-7", "-7"},
        {"0.700271906097913004628", "\"0,700271906097913\"", "0.700271906097913"},
        {"111088.242729430870121", "\"111088,242729431\"", "111088.242729431"},
        {"-12345.6789", "\"-12345,6789\"", "-12345.6789"},
        {"5.00000000000000000004e-07", "\"0,0000005\"", "0.0000005"}, // never an exponent
        {"0.000249999999999999999857", "\"0,00025\"", "0.00025"},
        {"-1.23456789012345678e-12", "\"-0,00000000000123456789012346\"",
         "-0.00000000000123456789012346"},
        {"1.5e+20", "150000000000000000000", "150000000000000000000"},
        {"true", "true", "true"},
        {"30%", "30%", "30%"},
        {"", "", ""},
        {"\"2;3\"", "\"2;3\"", "\"2;3\""}, // still one cell, still quoted
        {"\"2,3\"", "\"2,3\"", "\"2,3\""}, // a comma splits under Calc's default import
    };
    for (const TCase& Case : Cases) {
        EXPECT_EQ(SpreadsheetRow(Case.Exact, ","), Case.Comma) << Case.Exact;
        EXPECT_EQ(SpreadsheetRow(Case.Exact, "."), Case.Point) << Case.Exact;
    }
}

TEST(SpreadsheetCsv, AWholeRowKeepsItsFieldsAndTheirOrder) {
    // The empty fourth field must stay as two adjacent semicolons, or every value after it would
    // move one column to the left.
    EXPECT_EQ(SpreadsheetRow("3,\"2;3\",0.5,,1e-07,7", ","), "3;\"2;3\";\"0,5\";;\"0,0000001\";7");
    // A comma inside quotes does not split and a doubled quote reads as one, so the second field
    // is b,"c".
    EXPECT_EQ(CsvFields("a,\"b,\"\"c\"\"\",,d"),
              (std::vector<std::string>{"a", "b,\"c\"", "", "d"}));
}

TEST(SpreadsheetCsv, AFileHasTheMarkTheHeaderGivenAndOneLinePerRow) {
    const std::string Exact = "step,volume\n0,0.25\n1,0.125\n";
    // The given header replaces the line "step,volume" instead of joining it. The file opens with
    // the UTF-8 byte order mark, and each "\n" of the exact text becomes "\r\n".
    EXPECT_EQ(SpreadsheetFile(Exact, {"Шаг", "Объём; м³"}, ","),
              "\xEF\xBB\xBF"
              "Шаг;\"Объём; м³\"\r\n0;\"0,25\"\r\n1;\"0,125\"\r\n");
}

// Calc's Text Import splits at ",", ";" and tab at once unless told otherwise: every field holding
// one of them, a quote or a line end is quoted, and reads back as the one cell it was.
TEST(SpreadsheetCsv, AFieldWithASeparatorAQuoteOrALineEndIsQuoted) {
    struct TCase {
        const char* Field;
        const char* Written;
    };
    // SpreadsheetField only quotes and does not convert numbers: "0.5" keeps its point. A lone
    // quote becomes four: the opening one, the doubled content and the closing one.
    const TCase Cases[] = {
        {"", ""},
        {"Шаг", "Шаг"},
        {"-7", "-7"},
        {"0.5", "0.5"},
        {"30%", "30%"},
        {"0,5", "\"0,5\""},
        {"Угол коленвала, рад", "\"Угол коленвала, рад\""},
        {"2;3", "\"2;3\""},
        {"a\tb", "\"a\tb\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"end\r", "\"end\r\""},
        {",", "\",\""},
    };
    for (const TCase& Case : Cases) {
        EXPECT_EQ(SpreadsheetField(Case.Field), Case.Written) << Case.Field;
        for (const std::string_view Separators : {CalcDefaultSeparators, std::string_view(";")}) {
            // Reading back guards against quoting that looks right but splits or loses text. The
            // empty field must give one empty cell, not an empty list.
            EXPECT_EQ(ImportedCells(SpreadsheetField(Case.Field), Separators),
                      std::vector<std::string>{Case.Field})
                << Case.Field;
        }
    }
}

// A recording's row and header with a decimal comma: 20 cells, each the one it was, whether the
// import splits at ";" only or at Calc's default ",", ";" and tab.
TEST(SpreadsheetCsv, AWholeFormRowIsOneCellPerFieldUnderEitherImport) {
    const std::string Exact = "1,1,0.0125600000000000000008,25120,41.7354910714285714489,300,"
                              "0.011160714285714285719,111265.023739319842718,"
                              "0.000250066550827986179201,0.999946759337611056637,"
                              "5.00000000000000000018e-07,1,0,,1,0,1,specified,monatomic,6";
    // The cells as the import shows them, so the quotes around "0,01256" are gone. The fourteenth
    // is the row's empty field.
    const std::vector<std::string> Cells = {"1",
                                            "1",
                                            "0,01256",
                                            "25120",
                                            "41,7354910714286",
                                            "300",
                                            "0,0111607142857143",
                                            "111265,02373932",
                                            "0,000250066550827986",
                                            "0,999946759337611",
                                            "0,0000005",
                                            "1",
                                            "0",
                                            "",
                                            "1",
                                            "0",
                                            "1",
                                            "specified",
                                            "monatomic",
                                            "6"};
    const std::vector<std::string> Header = {"Шаг", "Угол коленвала, рад", "КПД, % (округлённо)",
                                             "Объём; м³"};
    for (const std::string_view Separators : {CalcDefaultSeparators, std::string_view(";")}) {
        // Unquoted, "0,01256" would fall into two cells under the default separators, though not
        // when only ";" splits.
        EXPECT_EQ(ImportedCells(SpreadsheetRow(Exact, ","), Separators), Cells) << Separators;
        EXPECT_EQ(ImportedCells(SpreadsheetHeader(Header), Separators), Header) << Separators;
    }
    // With a decimal point the texts differ from Cells, so only the count is compared.
    EXPECT_EQ(ImportedCells(SpreadsheetRow(Exact, "."), CalcDefaultSeparators).size(), 20u);
}

// 15 digits of the exact value, whatever real it is.
TEST(SpreadsheetCsv, FifteenDigitsOfTheValue) {
    // The values must be positive, because the tolerance below is a multiple of the value.
    for (const long double Value :
         {0.1L, 1.0L / 3, 2.0L / 3 * 1e5L, 123456789.123456789L, 2.0L / 3 * 1e-9L}) {
        const std::string Exact = CsvReal(Value);
        const std::string Sheet = SpreadsheetRow(Exact, ".");
        // Rounding to 15 significant digits moves a value by at most 5e-15 of itself, half of what
        // is allowed here.
        EXPECT_NEAR(std::stold(Sheet), Value, Value * 1e-14L) << Exact;
        // Leading zeros and the point among them are not counted. What remains is at most 15
        // digits and one point, as in 66666.6666666667, which is 16 characters.
        EXPECT_LE(Sheet.size() - Sheet.find_first_not_of("0."), 16u) << Sheet;
    }
}

} // namespace
