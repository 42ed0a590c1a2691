#pragma once

// What the save dialogs of the recording and the chart offer: the exact CSV (the default, for
// scripts; what carb-engine-cli writes) or «Таблица для электронной таблицы», the same rows in the
// spreadsheet form of analysis/SpreadsheetCsv with a header in the interface's language and the
// locale's decimal separator. Also the table a window copies for a spreadsheet to paste.

#include <QList>
#include <QString>
#include <QStringList>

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

// A cell of a copied table, as the window writes it. A spreadsheet pastes a Plain cell as it
// reads it in its own locale; a Text cell as typed, whatever it looks like (a note «=1+1» or
// «1/2» stays a note, not a sum or a date); a Number with its exact value, whatever the
// separator it is shown with.
struct TCell {
    enum class TKind { Plain, Text, Number };
    QString Shown;
    TKind Kind = TKind::Plain;
    double Value = 0; // a Number's
};
using TRow = QList<TCell>;
TRow PlainRow(const QStringList& Texts);

// The rows as tab-separated lines, each ended by "\n" (a tab inside a cell becomes a space).
QString ClipboardText(const QList<TRow>& Rows);
// The same cells as an HTML table, the first row of <th>: what a spreadsheet pastes as cells.
QString ClipboardHtml(const QList<TRow>& Rows);

} // namespace SpreadsheetExport
