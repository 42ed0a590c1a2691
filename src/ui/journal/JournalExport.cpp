// The journal window's ways out: the exact CSV, the clipboard for a spreadsheet, and a page to
// hand in (printed or as PDF).
#include "session/Simulation.h"
#include "ui/common/ModelTexts.h"
#include "ui/common/NumberFormat.h"
#include "ui/common/SpreadsheetExport.h"
#include "ui/common/UserFiles.h"
#include "ui/i18n/Language.h"
#include "ui/journal/JournalPlot.h"
#include "ui/journal/JournalTable.h"
#include "ui/journal/JournalWindow.h"

#include <QApplication>
#include <QBuffer>
#include <QChartView>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QGraphicsScene>
#include <QItemSelectionModel>
#include <QLocale>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>

#include <set>
#include <vector>

namespace {

// The time is the computer's local time to the second, written without colons, which Windows does
// not allow in file names. With the year first, a folder sorted by name is also in order of time.
QString Suggested(const QString& Extension) {
    const QString Stamp = QDateTime::currentDateTime().toString("yyyy-MM-dd-HHmmss");
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("carb-engine-journal-%1.%2").arg(Stamp, Extension));
}

// The columns a printed page has room for (the table's PageShare), each with its share of the
// width in thousandths: a figure's titles keep their words whole at 7.5 pt, the model's and the
// gas's words fit on one line at the page's 9 pt, the note takes the rest.
struct TPageColumn {
    int Column;
    int Share;
};
const std::vector<TPageColumn> PageColumns = [] {
    std::vector<TPageColumn> Columns;
    const auto Table = JournalColumnTable();
    for (std::size_t Column = 0; Column < Table.size(); ++Column) {
        if (Table[Column].PageShare > 0) {
            Columns.push_back({static_cast<int>(Column), Table[Column].PageShare});
        }
    }
    return Columns;
}();

// Across, so that the columns keep their titles' words whole at a readable size.
constexpr QPageLayout::Orientation PageOrientation = QPageLayout::Landscape;

// A column's width on a page Width wide.
int PageColumnWidth(std::size_t Column, int Width) {
    return static_cast<int>(static_cast<qint64>(Width) * PageColumns[Column].Share / 1000);
}

} // namespace

QList<QPair<QString, int>> TJournalWindow::PageColumnTitles(int Width) {
    QList<QPair<QString, int>> Titles;
    for (std::size_t C = 0; C < PageColumns.size(); ++C) {
        Titles.append({JournalColumns::Title(PageColumns[C].Column), PageColumnWidth(C, Width)});
    }
    return Titles;
}

// Starts from Base in bold and takes off half a point at a time until every title's words fit
// their columns. The metrics are those of Device, since a printer's resolution gives other widths
// than the screen's.
QFont TJournalWindow::PageHeaderFont(const QFont& Base, const QPaintDevice& Device, int Width) {
    QFont Head = Base;
    Head.setBold(true);
    const int Gap = QFontMetrics(Base, &Device).height() / 4;
    const QList<QPair<QString, int>> Titles = PageColumnTitles(Width);
    const auto WordsFit = [&] {
        const QFontMetrics Metrics(Head, &Device);
        for (const auto& [Title, Room] : Titles) {
            // Word by word, because the page wraps titles: a title wider than its column only
            // takes another line, while a single word that is too wide has nowhere to break.
            for (const QString& Word : Title.split(' ', Qt::SkipEmptyParts)) {
                if (Metrics.horizontalAdvance(Word) > Room - Gap) {
                    return false;
                }
            }
        }
        return true;
    };
    // Six points is the floor, reached from PaintReport's 9 after six steps; there the loop ends
    // whether or not the words fit.
    while (!WordsFit() && Head.pointSizeF() > 6) {
        Head.setPointSizeF(Head.pointSizeF() - 0.5);
    }
    return Head;
}

std::string TJournalWindow::CsvText() const {
    EnsureLoaded();
    const JournalFile::TLayout Layout(FBenchShown);
    return Layout.Header() + '\n' + FEntries.Text(Layout, "\n", false);
}

bool TJournalWindow::SaveCsv() {
    const QString Path = UserFiles::ChooseSaveFile(this, tr("Сохранить журнал циклов"),
                                                   Suggested("csv"), tr("Файлы CSV (*.csv)"));
    if (Path.isEmpty()) {
        return false;
    }
    if (!UserFiles::SaveWholeFile(this, UserFiles::TUserFile::Journal, Path, CsvText())) {
        return false;
    }
    // Said when the focus comes back to the button from the dialog.
    CsvButton->setAccessibleDescription(UserFiles::SavedText(Path));
    return true;
}

// The header row, then the rows chosen (all when none is): notes and words as text, the figures
// as numbers with their full value beside the text shown.
QList<SpreadsheetExport::TRow> TJournalWindow::CopyRows() const {
    using SpreadsheetExport::TCell;
    const std::set<int> Chosen = ChosenRows();
    QList<SpreadsheetExport::TRow> Rows;
    QStringList Head;
    const int Shown = Model->columnCount(); // the table's columns, the bench's where it shows them
    for (int Column = 0; Column < Shown; ++Column) {
        Head << JournalColumns::Title(Column);
    }
    Rows.append(SpreadsheetExport::PlainRow(Head));
    for (std::size_t I = 0; I < FEntries.size(); ++I) {
        if (FEntries.IsSeparator(I) ||
            (!Chosen.empty() && Chosen.count(static_cast<int>(I)) == 0)) {
            continue;
        }
        const TJournalEntry Entry = FEntries[I];
        SpreadsheetExport::TRow Cells;
        for (int Column = 0; Column < Shown; ++Column) {
            TCell Cell{JournalColumns::Text(Entry, Column, true), TCell::TKind::Text, 0};
            if (JournalColumns::IsNumeric(Column)) {
                const std::optional<double> Value = JournalColumns::Value(Entry, Column);
                Cell.Kind = Value ? TCell::TKind::Number : TCell::TKind::Plain;
                Cell.Value = Value.value_or(0);
            }
            Cells.append(Cell);
        }
        Rows.append(Cells);
    }
    return Rows;
}

QString TJournalWindow::CopyText() const { return SpreadsheetExport::ClipboardText(CopyRows()); }

QString TJournalWindow::CopyHtml() const { return SpreadsheetExport::ClipboardHtml(CopyRows()); }

// A spreadsheet pastes the HTML table (each cell of its kind), a text editor the text.
void TJournalWindow::Copy() {
    const QList<SpreadsheetExport::TRow> Rows = CopyRows();
    auto* Data = new QMimeData;
    Data->setHtml(SpreadsheetExport::ClipboardHtml(Rows));
    Data->setText(SpreadsheetExport::ClipboardText(Rows));
    QApplication::clipboard()->setMimeData(Data);
}

QString TJournalWindow::SettingsLine() const {
    const TEngineOptions Options = FSession.FEngine->Options();
    const QString ModelText = tr("модель «%1»").arg(ModelTexts::Model(Options));
    const QString GasText = ModelTexts::Gas(Options.Gas);
    return tr("%1, %2; ε = %3, «Д» = %4 %, «Г» = %5 %")
        .arg(ModelText, GasText, LocalNumber(FSession.FEngine->FCompression, 1),
             LocalNumber(100 * static_cast<double>(FSession.FEngine->FAdvance), 0),
             LocalNumber(100 * static_cast<double>(FSession.FEngine->FThrottle), 0));
}

void TJournalWindow::PaintReport(QPainter& Painter, QPagedPaintDevice& Device) {
    const QRect Page(0, 0, Painter.device()->width(), Painter.device()->height());
    QFont Font = Painter.font();
    Font.setPointSizeF(9);
    Painter.setFont(Font);
    const int Line = Painter.fontMetrics().height() * 5 / 4;
    int Y = Line;
    QFont Title = Font;
    Title.setPointSizeF(14);
    Title.setBold(true);
    Painter.setFont(Title);
    Painter.drawText(0, Y, tr("Журнал циклов"));
    Painter.setFont(Font);
    Y += Line * 3 / 2;
    // The date in the interface's language, as the rest of the page.
    const QLocale Interface(LanguageCode(CurrentLanguage()));
    Painter.drawText(0, Y, Interface.toString(QDateTime::currentDateTime(), QLocale::LongFormat));
    Y += Line;
    Painter.drawText(0, Y, SettingsLine());
    Y += Line / 2;
    const QRect PlotArea(0, Y, Page.width(), Page.height() / 2);
    Plot->Render(Painter, PlotArea);
    Y = PlotArea.bottom() + Line;
    EnsureLoaded();
    const std::vector<std::size_t> Marked = FEntries.MarkedRows();
    const bool AnyMarked = !Marked.empty();
    Painter.drawText(0, Y, AnyMarked ? tr("Отмеченные циклы") : tr("Все циклы"));
    Y += Line / 2;
    constexpr int Flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    // Y is the top of the next row of cells, each Height high.
    const auto Row = [&](int Height, const auto& Cell) {
        if (Y + Height > Page.height()) {
            Device.newPage();
            Y = 0;
        }
        int X = 0;
        for (std::size_t C = 0; C < PageColumns.size(); ++C) {
            const int Span = PageColumnWidth(C, Page.width());
            Painter.drawText(QRect(X, Y, Span - Line / 4, Height), Flags, Cell(C));
            X += Span;
        }
        Y += Height;
    };
    // The headers whole, however long their words, in as many lines as the longest needs.
    Painter.setFont(PageHeaderFont(Font, *Painter.device(), Page.width()));
    int HeadHeight = 0;
    for (std::size_t C = 0; C < PageColumns.size(); ++C) {
        const QRect Room(0, 0, PageColumnWidth(C, Page.width()) - Line / 4, Page.height());
        HeadHeight =
            std::max(HeadHeight,
                     Painter.boundingRect(Room, Flags, JournalColumns::Title(PageColumns[C].Column))
                         .height());
    }
    Row(HeadHeight, [](std::size_t C) { return JournalColumns::Title(PageColumns[C].Column); });
    Painter.drawLine(0, Y, Page.width(), Y);
    Y += Line / 4;
    Painter.setFont(Font);
    for (std::size_t I = 0; I < FEntries.size(); ++I) {
        if (FEntries.IsSeparator(I) || (AnyMarked && !FEntries.Marked(I))) {
            continue;
        }
        const TJournalEntry Entry = FEntries[I];
        Row(Line,
            [&](std::size_t C) { return JournalColumns::Text(Entry, PageColumns[C].Column); });
    }
}

bool TJournalWindow::SavePdf() {
    const QString Path = UserFiles::ChooseSaveFile(this, tr("Сохранить журнал циклов в PDF"),
                                                   Suggested("pdf"), tr("Документы PDF (*.pdf)"));
    if (Path.isEmpty()) {
        return false;
    }
    QByteArray Bytes;
    {
        QBuffer Buffer(&Bytes);
        Buffer.open(QIODevice::WriteOnly);
        QPdfWriter Writer(&Buffer);
        Writer.setPageSize(QPageSize(QPageSize::A4));
        Writer.setPageOrientation(PageOrientation);
        Writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        Writer.setTitle(tr("Журнал циклов"));
        QPainter Painter(&Writer);
        PaintReport(Painter, Writer);
    }
    if (!UserFiles::SaveWholeFile(this, UserFiles::TUserFile::Journal, Path, Bytes)) {
        return false;
    }
    PdfButton->setAccessibleDescription(UserFiles::SavedText(Path));
    return true;
}

// The orientation is set before the dialog opens, so it is the dialog's starting choice.
// Cancelling leaves before a painter exists, and so nothing is printed.
void TJournalWindow::Print() {
    QPrinter Printer;
    Printer.setPageOrientation(PageOrientation);
    QPrintDialog Dialog(&Printer, this);
    if (Dialog.exec() != QDialog::Accepted) {
        return;
    }
    QPainter Painter(&Printer);
    PaintReport(Painter, Printer);
}
