/*
 * Supplies the words and clipboard forms for handing tables to a spreadsheet. The save dialog's
 * filter is built and later recognised through the same translated string, and column names are
 * translated at each call. Copied rows become either tab-separated text, which ignores a cell's
 * kind, or HTML, which turns the kind into marks for the spreadsheet.
 */
#include "ui/common/SpreadsheetExport.h"

#include <QCoreApplication>

namespace SpreadsheetExport {

namespace {

QString SpreadsheetFilter() {
    return QCoreApplication::translate("SpreadsheetExport",
                                       "Таблица для электронной таблицы (*.csv)");
}

// Taking the array by reference lets Count be deduced, so a name added to a list needs no size
// changed. The results are UTF-8.
template <std::size_t Count>
std::vector<std::string> Translated(const char* const (&Names)[Count]) {
    std::vector<std::string> Result;
    for (const char* Name : Names) {
        Result.push_back(QCoreApplication::translate("SpreadsheetExport", Name).toStdString());
    }
    return Result;
}

} // namespace

// QFileDialog splits its filters at ";;".
QString Filters(const QString& Exact) { return Exact + QStringLiteral(";;") + SpreadsheetFilter(); }

// Compares whole translated strings, so the language must be the same as when Filters built the
// dialog's list.
bool IsSpreadsheet(const QString& Selected) { return Selected == SpreadsheetFilter(); }

// The names are matched to the data by position alone: adding or moving a column of the recording
// means the same change here.
std::vector<std::string> RecordingColumns() {
    static const char* const Names[] = {
        QT_TRANSLATE_NOOP("SpreadsheetExport", "Шаг"),
        QT_TRANSLATE_NOOP("SpreadsheetExport", "Такт"),
        QT_TRANSLATE_NOOP("SpreadsheetExport", "Угол коленвала, рад"),
        QT_TRANSLATE_NOOP("SpreadsheetExport", "Угловая скорость, рад/с"),
        QT_TRANSLATE_NOOP("SpreadsheetExport", "Внутренняя энергия газа, Дж"),
        QT_TRANSLATE_NOOP("SpreadsheetExport", "Температура, К"),
        QT_TRANSLATE_NOOP("SpreadsheetExport", "Количество газа, моль"),
        QT_TRANSLATE_NOOP("SpreadsheetExport", "Давление, Па"),
        QT_TRANSLATE_NOOP("SpreadsheetExport", "Объём, м³"),
        QT_TRANSLATE_NOOP("SpreadsheetExport", "Положение поршня"),
        QT_TRANSLATE_NOOP("SpreadsheetExport", "Время, с"),
        QT_TRANSLATE_NOOP("SpreadsheetExport", "Период цикла, с"),
        QT_TRANSLATE_NOOP("SpreadsheetExport", "КПД"),
        QT_TRANSLATE_NOOP("SpreadsheetExport", "Начатые такты"),
        QT_TRANSLATE_NOOP("SpreadsheetExport", "Скорость, шагов за кадр"),
        QT_TRANSLATE_NOOP("SpreadsheetExport", "Опережение зажигания"),
        QT_TRANSLATE_NOOP("SpreadsheetExport", "Акселератор"),
        QT_TRANSLATE_NOOP("SpreadsheetExport", "Модель"),
        QT_TRANSLATE_NOOP("SpreadsheetExport", "Газ"),
        QT_TRANSLATE_NOOP("SpreadsheetExport", "Степень сжатия")};
    return Translated(Names);
}

std::vector<std::string> SweepColumns() {
    static const char* const Names[] = {
        QT_TRANSLATE_NOOP("SpreadsheetExport", "Точка"),
        QT_TRANSLATE_NOOP("SpreadsheetExport", "Подпись"),
        QT_TRANSLATE_NOOP("SpreadsheetExport", "Параметр"),
        QT_TRANSLATE_NOOP("SpreadsheetExport", "Запустился"),
        QT_TRANSLATE_NOOP("SpreadsheetExport", "Шагов двигателя"),
        QT_TRANSLATE_NOOP("SpreadsheetExport", "КПД"),
        QT_TRANSLATE_NOOP("SpreadsheetExport", "КПД, % (округлённо)"),
        QT_TRANSLATE_NOOP("SpreadsheetExport", "Пиковая температура, К"),
        QT_TRANSLATE_NOOP("SpreadsheetExport", "Температура в начале выпуска, К"),
        QT_TRANSLATE_NOOP("SpreadsheetExport", "КПД идеального цикла Отто")};
    return Translated(Names);
}

// The 0 is a filler: Value is read only for a Number.
TRow PlainRow(const QStringList& Texts) {
    TRow Row;
    for (const QString& Text : Texts) {
        Row.append({Text, TCell::TKind::Plain, 0});
    }
    return Row;
}

// Cells «a⇥b» and «c», with ⇥ a tab, give the line «a b⇥c», so the inner tab cannot open a third
// column. No rows give an empty string.
QString ClipboardText(const QList<TRow>& Rows) {
    QString Text;
    for (const TRow& Row : Rows) {
        QStringList Cells;
        for (const TCell& Cell : Row) {
            // Works on a copy because replace changes the string in place and Cell is const.
            Cells << QString(Cell.Shown).replace('\t', ' ');
        }
        Text += Cells.join('\t') + '\n';
    }
    return Text;
}

// Calc reads a cell's number format (sdnum, "@" the text format) and its value in the format's
// language (sdval, here US English: "." and 15 significant digits); Excel reads the style.
QString ClipboardHtml(const QList<TRow>& Rows) {
    QString Html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><table>\n");
    // True for the first row only, whatever the kinds of its cells.
    bool Header = true;
    for (const TRow& Row : Rows) {
        const QString Tag = Header ? QStringLiteral("th") : QStringLiteral("td");
        Html += QStringLiteral("<tr>");
        for (const TCell& Cell : Row) {
            QString Marks;
            switch (Cell.Kind) {
            case TCell::TKind::Text:
                // Marks the cell as text for both programs, so «1/2» is not turned into a date.
                Marks = QStringLiteral(" sdnum=\"1033;1033;@\" style=\"mso-number-format:'\\@'\"");
                break;
            case TCell::TKind::Number:
                // QString::number writes "." in any locale, matching the US English format named
                // beside it. A cell shown as «0,33» with the value 1/3 carries 0.333333333333333,
                // so the paste keeps the digits the window rounds away.
                Marks = QStringLiteral(" sdval=\"%1\" sdnum=\"1033;1033;General\"")
                            .arg(QString::number(Cell.Value, 'g', 15));
                break;
            case TCell::TKind::Plain:
                break;
            }
            // %1 stands twice, so one Tag both opens and closes the cell. The single arg call
            // leaves a «%1» typed in a cell as it is, and escaping keeps «<» in a note from
            // starting a tag.
            Html += QStringLiteral("<%1%2>%3</%1>").arg(Tag, Marks, Cell.Shown.toHtmlEscaped());
        }
        Html += QStringLiteral("</tr>\n");
        Header = false;
    }
    return Html + QStringLiteral("</table></body></html>\n");
}

} // namespace SpreadsheetExport
