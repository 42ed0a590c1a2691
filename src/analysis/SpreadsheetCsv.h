#pragma once

// The exact CSV rows (trace, recording, sweep) in the form a spreadsheet opens with a double
// click on a desktop whose decimal separator is a comma: ";" between fields, the locale's decimal
// separator, 15 significant digits (what a spreadsheet keeps) in plain decimal notation (no
// exponent), "\r\n" line ends. The file starts
// with a UTF-8 byte-order mark so that the header in the interface's language reads right.

#include <string>
#include <string_view>
#include <vector>

extern const char* const SpreadsheetBom;

// The fields of one exact CSV row (RFC 4180 quotes undone).
std::vector<std::string> CsvFields(std::string_view Row);

// One field of the spreadsheet form: quoted (embedded quotes doubled) when it holds a comma, a
// semicolon, a tab, a quote or a line end, so that an import splitting at any of ",", ";" and
// tab keeps it one cell; otherwise as it is.
std::string SpreadsheetField(const std::string& Field);

// One exact CSV row in the spreadsheet form, without the line end: a field that is a decimal
// number in the exact form is written again with 15 significant digits and DecimalPoint; a
// whole number and text stay as they are; each is quoted as SpreadsheetField says.
std::string SpreadsheetRow(std::string_view Row, std::string_view DecimalPoint);

// A header row from the names given (each quoted where it needs to be), without the line end.
std::string SpreadsheetHeader(const std::vector<std::string>& Names);

// Exact CSV Text (header line first, then rows, "\n" line ends) as a whole spreadsheet file with
// Header as its first row.
std::string SpreadsheetFile(std::string_view Text, const std::vector<std::string>& Header,
                            std::string_view DecimalPoint);
