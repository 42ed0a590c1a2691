// carb-spreadsheet-form EXACT.csv SHEET.csv: writes the spreadsheet form of an exact CSV file (a
// recording, a trace or a sweep) as the save dialogs do, with the header in Russian and the
// decimal separator of the locale it runs under. scripts/check-calc.sh opens its output in
// LibreOffice Calc.
#include "analysis/SpreadsheetCsv.h"
#include "ui/common/NumberFormat.h"
#include "ui/common/SpreadsheetExport.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication App(argc, argv);
    if (argc != 3) {
        std::fputs("usage: carb-spreadsheet-form EXACT.csv SHEET.csv\n", stderr);
        return 2;
    }
    QFile In(QString::fromLocal8Bit(argv[1]));
    if (!In.open(QIODevice::ReadOnly)) {
        std::fputs("carb-spreadsheet-form: cannot read the exact file\n", stderr);
        return 1;
    }
    const std::string Exact = In.readAll().toStdString();
    const std::size_t Columns = CsvFields(Exact.substr(0, Exact.find('\n'))).size();
    std::vector<std::string> Header =
        Columns == 10 ? SpreadsheetExport::SweepColumns() : SpreadsheetExport::RecordingColumns();
    Header.resize(Columns);
    QLocale::setDefault(QLocale::system());
    const std::string Sheet = SpreadsheetFile(Exact, Header, LocalDecimalPoint());
    QFile Out(QString::fromLocal8Bit(argv[2]));
    if (!Out.open(QIODevice::WriteOnly) ||
        Out.write(Sheet.data(), static_cast<qint64>(Sheet.size())) !=
            static_cast<qint64>(Sheet.size())) {
        std::fputs("carb-spreadsheet-form: cannot write the spreadsheet file\n", stderr);
        return 1;
    }
    return 0;
}
