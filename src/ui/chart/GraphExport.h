#pragma once

// Taking the chart window's result away: the picture as PNG, the points as CSV, and both to the
// clipboard for a worksheet (an HTML table and tab-separated text beside the picture).

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

class QImage;
class QMenu;
class QWidget;
class TGraphForm;
class TGraphInstrument;

// The chart as it is on screen, at the zoom in force, with its title above it (the tab's
// caption, «КПД()» or «Температура газа, К»).
QImage GraphPicture(const TGraphForm& Form);
// Where that picture lies in the window.
QRect GraphPictureArea(const TGraphForm& Form);

// The points as carb-engine-cli sweep prints them, by the same writer (SweepCsv): one row per
// point after its header, "," between fields, "." as decimal point whatever the locale, reals in
// 21 significant digits, UTF-8, "\n" line ends.
QString GraphCsv(const TGraphInstrument& Instrument);

// The same points for a spreadsheet pasted into: tabs between fields, the locale's decimal
// separator, per cent and kelvin as the chart shows them, a header row in the interface's
// language.
QString GraphClipboardText(const TGraphInstrument& Instrument);
// The same cells as an HTML table (a header row of <th>, then <td>), which a spreadsheet pastes
// as cells.
QString GraphClipboardHtml(const TGraphInstrument& Instrument);

// What the buttons and the chart's context menu do. A file that cannot be written is reported in
// one message through UserFiles::ReportFailure, as every file error; the window stays as it was.
void SaveGraphPng(TGraphForm& Form);
void SaveGraphCsv(TGraphForm& Form);
void CopyGraph(TGraphForm& Form);

// The chart's context menu with the three actions.
std::unique_ptr<QMenu> GraphContextMenu(TGraphForm& Form);

// Wires the buttons and the context menu of Form.
void ConnectGraphExport(TGraphForm& Form);
