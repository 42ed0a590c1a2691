/*
 * Turns the state of the chart window into things that can leave the program. The builders read
 * the form or its instrument and hand back an image, text or cells without changing either; the
 * save and copy actions call them, and the side buttons and the context menu end in those same
 * actions. The points are read from the instrument at the moment of the action, so the output
 * holds what the sweep has gathered so far. The form's Instrument must exist before
 * ConnectGraphExport, which wires its buttons.
 */
#include "ui/chart/GraphExport.h"

#include "analysis/SpreadsheetCsv.h"
#include "analysis/SweepCsv.h"
#include "analysis/TraceCsv.h"
#include "platform/Application.h"
#include "ui/chart/GraphInstrument.h"
#include "ui/chart/GraphUnit.h"
#include "ui/common/NumberFormat.h"
#include "ui/common/SpreadsheetExport.h"
#include "ui/common/UserFiles.h"

#include <QApplication>
#include <QChartView>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>

namespace {

// The file the user chooses, offered first in the home folder.
QString AskFile(QWidget* Parent, const QString& Caption, const QString& Suggested,
                const QString& Filter, QString* Selected = nullptr) {
    // An empty result is what the two save actions take as a cancelled dialog. Selected is passed
    // on so that a caller offering several filters can learn which one was picked.
    return UserFiles::ChooseSaveFile(Parent, Caption, QDir::home().filePath(Suggested), Filter,
                                     Selected);
}

// The file name's word for the sweep shown.
const char* SweepWord(const TGraphInstrument& Instrument) {
    // Kind() is asked only after this test, because before the first sweep there is no kind to
    // name.
    if (!Instrument.HasSweep()) {
        return "chart";
    }
    switch (Instrument.Kind()) {
    case TSweepKind::Compression:
        return "chart-compression";
    case TSweepKind::Advance:
        return "chart-advance";
    }
    return "chart";
}

// The tab goes into the name of the CSV too, although GraphCsv does not look at the tab. A
// compression sweep on the temperature tab gives "chart-compression-temperature.csv"; with no
// sweep, the efficiency tab gives "chart.png".
QString SuggestedName(const TGraphInstrument& Instrument, const char* Extension) {
    const char* Sweep = SweepWord(Instrument);
    const char* Tab = Instrument.Tab() == TGraphInstrument::tabTemperature ? "-temperature" : "";
    return QString::fromLatin1("%1%2.%3").arg(Sweep, Tab, Extension);
}

} // namespace

QRect GraphPictureArea(const TGraphForm& Form) {
    // The label's corner is mapped to the window, while the chart's geometry is used as it is. The
    // two rectangles can be united only while the chart is a direct child of the window.
    const QRect Title(Form.Label1->mapTo(Form.Chart1->window(), QPoint()), Form.Label1->size());
    return Form.Chart1->geometry().united(Title);
}

QImage GraphPicture(const TGraphForm& Form) {
    // The window is grabbed rather than the chart, since the title is a separate label outside the
    // chart view. RGB32 drops the alpha channel, so the picture is opaque.
    return Form.Chart1->window()
        ->grab(GraphPictureArea(Form))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QString GraphCsv(const TGraphInstrument& Instrument) {
    return QString::fromStdString(SweepCsv(Instrument.Figures()));
}

// Rounded for reading, unlike GraphCsv: an efficiency of 0.35678 goes out as 35.678 with the
// locale's separator. The order of the header cells must match the order of the cells appended
// below.
QList<QStringList> GraphClipboardCells(const TGraphInstrument& Instrument) {
    QString Parameter;
    switch (Instrument.Kind()) {
    case TSweepKind::Compression:
        Parameter = QObject::tr("Степень сжатия");
        break;
    case TSweepKind::Advance:
        Parameter = QObject::tr("Опережение зажигания, %");
        break;
    }
    QList<QStringList> Rows{
        {Parameter, QObject::tr("КПД, %"), QObject::tr("Идеальный цикл Отто, %"),
         QObject::tr("Пиковая температура, К"), QObject::tr("Температура в начале выпуска, К"),
         QObject::tr("Шагов двигателя")}};
    int Index = 0;
    for (const TSweepFigures& Figures : Instrument.Figures()) {
        // A stalled engine counts as 0 whatever the point's Efficiency holds, the same rule as in
        // the tooltip. Its temperatures are still written.
        const Extended Efficiency = Figures.Point.Started ? Figures.Point.Efficiency : 0;
        // ParameterValue looks the point up by its index, so Index has to advance once per row, in
        // step with the loop.
        Rows.append({LocalNumber(Instrument.ParameterValue(Index++), 0),
                     LocalNumber(static_cast<double>(Efficiency * 100), 3),
                     LocalNumber(static_cast<double>(Figures.IdealEfficiency * 100), 3),
                     LocalNumber(static_cast<double>(Figures.PeakTemperature), 1),
                     LocalNumber(static_cast<double>(Figures.ExhaustTemperature), 1),
                     QString::number(Figures.Calls)});
    }
    return Rows;
}

namespace {

// The chart's cells as the spreadsheet reads them in its locale (the table's own rounding).
QList<SpreadsheetExport::TRow> GraphClipboardRows(const TGraphInstrument& Instrument) {
    // Both clipboard formats are built from these rows, so the text and the HTML table carry the
    // same cells.
    QList<SpreadsheetExport::TRow> Rows;
    for (const QStringList& Cells : GraphClipboardCells(Instrument)) {
        Rows.append(SpreadsheetExport::PlainRow(Cells));
    }
    return Rows;
}

} // namespace

QString GraphClipboardText(const TGraphInstrument& Instrument) {
    return SpreadsheetExport::ClipboardText(GraphClipboardRows(Instrument));
}

QString GraphClipboardHtml(const TGraphInstrument& Instrument) {
    return SpreadsheetExport::ClipboardHtml(GraphClipboardRows(Instrument));
}

void SaveGraphPng(TGraphForm& Form) {
    const QString Path =
        AskFile(&Form, QObject::tr("Сохранить график"), SuggestedName(*Form.Instrument, "png"),
                QObject::tr("Рисунок PNG (*.png)"));
    if (Path.isEmpty()) {
        return;
    }
    // The picture is taken after the dialog has closed, so a cancelled save costs no grab.
    UserFiles::SavePng(&Form, UserFiles::TUserFile::Chart, Path, GraphPicture(Form));
}

void SaveGraphCsv(TGraphForm& Form) {
    QString Selected;
    const QString Path = AskFile(
        &Form, QObject::tr("Сохранить точки графика"), SuggestedName(*Form.Instrument, "csv"),
        SpreadsheetExport::Filters(QObject::tr("Таблица CSV (*.csv)")), &Selected);
    if (Path.isEmpty()) {
        return;
    }
    const QByteArray Exact = GraphCsv(*Form.Instrument).toUtf8();
    // The chosen filter decides the format, not the extension of Path. The plain filter writes the
    // exact text; the spreadsheet one converts that same text, with its own column list and the
    // locale's decimal point.
    if (!SpreadsheetExport::IsSpreadsheet(Selected)) {
        UserFiles::SaveWholeFile(&Form, UserFiles::TUserFile::Chart, Path, Exact);
        return;
    }
    const std::string Sheet = SpreadsheetFile(
        Exact.toStdString(), SpreadsheetExport::SweepColumns(), LocalDecimalPoint());
    UserFiles::SaveWholeFile(&Form, UserFiles::TUserFile::Chart, Path, Sheet);
}

void CopyGraph(TGraphForm& Form) {
    // Created without a parent because the clipboard takes ownership in setMimeData; it must not
    // be deleted here.
    auto* Data = new QMimeData;
    Data->setImageData(GraphPicture(Form));
    // A spreadsheet pastes the HTML table (or the tab-separated text) as cells with Ctrl+V; a
    // drawing program takes the picture.
    Data->setHtml(GraphClipboardHtml(*Form.Instrument));
    Data->setText(GraphClipboardText(*Form.Instrument));
    QApplication::clipboard()->setMimeData(Data);
}

// The menu is a child of the form and is also owned by the returned pointer. The caller must let
// the pointer go before the form is destroyed, or the menu would be deleted twice.
std::unique_ptr<QMenu> GraphContextMenu(TGraphForm& Form) {
    auto Menu = std::make_unique<QMenu>(&Form);
    Menu->addAction(QObject::tr("Сохранить PNG…"), &Form,
                    [&Form] { CallHandler([&] { SaveGraphPng(Form); }); });
    Menu->addAction(QObject::tr("Сохранить CSV…"), &Form,
                    [&Form] { CallHandler([&] { SaveGraphCsv(Form); }); });
    Menu->addAction(QObject::tr("Копировать"), &Form,
                    [&Form] { CallHandler([&] { CopyGraph(Form); }); });
    return Menu;
}

void ConnectGraphExport(TGraphForm& Form) {
    TGraphInstrument& Instrument = *Form.Instrument;
    QObject::connect(Instrument.PngButton, &QPushButton::clicked, &Form,
                     [&Form] { CallHandler([&] { SaveGraphPng(Form); }); });
    QObject::connect(Instrument.CsvButton, &QPushButton::clicked, &Form,
                     [&Form] { CallHandler([&] { SaveGraphCsv(Form); }); });
    QObject::connect(Instrument.CopyButton, &QPushButton::clicked, &Form,
                     [&Form] { CallHandler([&] { CopyGraph(Form); }); });
    // With this policy the view emits customContextMenuRequested instead of handling the event
    // itself. The instrument emits the same signal for the menu key, so both ways lead to the
    // handler below.
    Form.Chart1->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(Form.Chart1, &QWidget::customContextMenuRequested, &Form,
                     [&Form](const QPoint& At) {
                         // Built anew for each request, hence in the current language. exec()
                         // returns once the menu is closed, so the pointer outlives its use.
                         const std::unique_ptr<QMenu> Menu = GraphContextMenu(Form);
                         Menu->exec(Form.Chart1->mapToGlobal(At));
                     });
}
