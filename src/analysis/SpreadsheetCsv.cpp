/*
 * Turns exact CSV text into a spreadsheet file by taking it apart and rebuilding it row by row.
 * SpreadsheetFile puts the mark and the caller's header first, skips the source's own header line
 * and passes each later line to SpreadsheetRow. There CsvFields undoes the quotes, IsWhole and
 * ReadReal decide whether a field is a number, Real15 rewrites the reals, and SpreadsheetField
 * quotes the result last, since a decimal comma may itself call for quotes.
 */
#include "analysis/SpreadsheetCsv.h"

#include "analysis/TraceCsv.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

const char* const SpreadsheetBom = "\xEF\xBB\xBF";

namespace {

// An optional minus and then digits only; an empty field, a lone "-" and "+5" are not whole.
bool IsWhole(std::string_view Field) {
    std::size_t At = Field.starts_with('-') ? 1 : 0;
    if (At == Field.size()) {
        return false;
    }
    for (; At < Field.size(); ++At) {
        if (Field[At] < '0' || Field[At] > '9') {
            return false;
        }
    }
    return true;
}

// A real as CsvReal writes it: digits, sign, point and exponent only, read to its end.
bool ReadReal(const std::string& Field, long double& Value) {
    // strtold alone would also take "inf", "nan", hexadecimal and leading blanks, so the character
    // set is checked first.
    if (Field.empty() || Field.find_first_not_of("0123456789+-.e") != std::string::npos) {
        return false;
    }
    char* End = nullptr;
    Value = ReadCReal(Field.c_str(), &End);
    // Text of the right characters can still be no number: "1-2" stops at the second sign, short
    // of the end, and is refused.
    return End == Field.c_str() + Field.size();
}

// 15 significant digits in plain decimal notation: a spreadsheet set not to detect "special
// numbers" takes 5e-07 as text, 0.0000005 always as a number.
std::string Real15(long double Value, std::string_view DecimalPoint) {
    static const locale_t CLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    const locale_t Previous = uselocale(CLocale);
    char Buffer[128];
    std::snprintf(Buffer, sizeof Buffer, "%.15Lg", Value);
    if (const char* E = std::strchr(Buffer, 'e'); E != nullptr) {
        const int Exponent = std::atoi(E + 1);
        // The leading digit stands at 10^Exponent and 14 more follow it: 5e-07 gives 21 decimals,
        // trimmed below to 0.0000005, while 1.5e+20 gives 0.
        const int Decimals = std::clamp(14 - Exponent, 0, 80);
        std::snprintf(Buffer, sizeof Buffer, "%.*Lf", Decimals, Value);
        // Zeros are trimmed only after a point; in 150000000000000000000 they are part of the
        // value.
        if (std::strchr(Buffer, '.') != nullptr) {
            char* End = Buffer + std::strlen(Buffer);
            while (End[-1] == '0') {
                *--End = '\0';
            }
            if (End[-1] == '.') {
                End[-1] = '\0';
            }
        }
    }
    uselocale(Previous);
    std::string Text = Buffer;
    // The separator goes in last, because the trimming above looks for '.'.
    if (const std::size_t Point = Text.find('.'); Point != std::string::npos) {
        Text.replace(Point, 1, DecimalPoint);
    }
    return Text;
}

} // namespace

// Calc's Text Import starts with Comma, Semicolon and Tab all ticked: a field holding any of them
// (a decimal comma, «Угол коленвала, рад») stays one cell only when quoted.
std::string SpreadsheetField(const std::string& Field) {
    if (Field.find_first_of(",;\t\"\r\n") == std::string::npos) {
        return Field;
    }
    std::string Result = "\"";
    for (const char Ch : Field) {
        Result += Ch;
        if (Ch == '"') {
            Result += '"';
        }
    }
    return Result + '"';
}

std::vector<std::string> CsvFields(std::string_view Row) {
    // Starts with one field, so an empty row gives one empty field and "a," gives two.
    std::vector<std::string> Fields(1);
    bool InQuotes = false;
    for (std::size_t At = 0; At < Row.size(); ++At) {
        const char Ch = Row[At];
        // A doubled quote must be tested before a single one, which would end the quoted part:
        // "a""b" reads as a"b.
        if (InQuotes && Ch == '"' && At + 1 < Row.size() && Row[At + 1] == '"') {
            Fields.back() += '"';
            ++At;
        } else if (Ch == '"') {
            InQuotes = !InQuotes;
        } else if (Ch == ',' && !InQuotes) {
            Fields.emplace_back();
        } else {
            Fields.back() += Ch;
        }
    }
    return Fields;
}

std::string SpreadsheetRow(std::string_view Row, std::string_view DecimalPoint) {
    std::string Result;
    bool First = true;
    for (const std::string& Field : CsvFields(Row)) {
        if (!First) {
            Result += ';';
        }
        First = false;
        long double Value = 0;
        // Tested before ReadReal, which would accept it too: 12345678901234567 keeps its 17 digits
        // instead of being rounded to 15.
        if (IsWhole(Field)) {
            Result += Field;
        } else if (ReadReal(Field, Value)) {
            Result += SpreadsheetField(Real15(Value, DecimalPoint));
        } else {
            Result += SpreadsheetField(Field);
        }
    }
    return Result;
}

std::string SpreadsheetHeader(const std::vector<std::string>& Names) {
    std::string Result;
    for (std::size_t I = 0; I < Names.size(); ++I) {
        Result += (I == 0 ? "" : ";") + SpreadsheetField(Names[I]);
    }
    return Result;
}

std::string SpreadsheetFile(std::string_view Text, const std::vector<std::string>& Header,
                            std::string_view DecimalPoint) {
    std::string Result = std::string(SpreadsheetBom) + SpreadsheetHeader(Header) + "\r\n";
    std::size_t Start = Text.find('\n');
    while (Start != std::string_view::npos && Start + 1 < Text.size()) {
        const std::size_t End = Text.find('\n', Start + 1);
        // When the last row has no line end, End is npos and substr stops at the end of Text; the
        // loop then ends.
        Result += SpreadsheetRow(Text.substr(Start + 1, End - Start - 1), DecimalPoint) + "\r\n";
        Start = End;
    }
    return Result;
}
