#pragma once

// One line of a text file split into cells as a spreadsheet's text import splits it: at any of
// Separators outside double quotes, a quoted field's quotes removed and "" read as one quote.
// Calc's import starts with ",;\t" ticked; the spreadsheet form is meant to survive that and ";"
// alone.

#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view CalcDefaultSeparators = ",;\t";

inline std::vector<std::string> ImportedCells(std::string_view Line, std::string_view Separators) {
    std::vector<std::string> Cells(1);
    bool InQuotes = false;
    for (std::size_t At = 0; At < Line.size(); ++At) {
        const char Ch = Line[At];
        if (InQuotes && Ch == '"' && At + 1 < Line.size() && Line[At + 1] == '"') {
            Cells.back() += '"';
            ++At;
        } else if (Ch == '"') {
            InQuotes = !InQuotes;
        } else if (!InQuotes && Separators.find(Ch) != std::string_view::npos) {
            Cells.emplace_back();
        } else {
            Cells.back() += Ch;
        }
    }
    return Cells;
}
