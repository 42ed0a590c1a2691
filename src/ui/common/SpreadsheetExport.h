#pragma once

// What the save dialogs of the recording and the chart offer: the exact CSV (the default, for
// scripts; what carb-engine-cli writes) or «Таблица для электронной таблицы», the same rows in the
// spreadsheet form of analysis/SpreadsheetCsv with a header in the interface's language and the
// locale's decimal separator.

#include <QString>

#include <string>
#include <vector>

namespace SpreadsheetExport {

// The two filters of a save dialog, joined for QFileDialog; the exact CSV's (Exact) comes first.
QString Filters(const QString& Exact);
// True when Selected, the filter the user chose, is the spreadsheet form.
bool IsSpreadsheet(const QString& Selected);

// The column names in the interface's language, in the order of the exact files' columns.
std::vector<std::string> RecordingColumns(); // the trace's, then speed, advance, throttle
std::vector<std::string> SweepColumns();

} // namespace SpreadsheetExport
