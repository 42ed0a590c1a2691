// The texts of the balance's cells and headers as a reader hears them.
#include "ui/cycle/CycleAccess.h"

#include "ui/cycle/CycleBalanceView.h"

#include <QLabel>

namespace {

// Must be the same dash that CycleBalanceView.cpp writes into a cell without a figure: CellText
// knows such a cell by this comparison, and with another character the dash would be read out with
// a unit.
const QString None = QStringLiteral("—");

} // namespace

QString TCycleAccess::CellText(const TCycleBalanceView& View, int Row, int Column) {
    const QLabel* Label = View.CellLabel(Row, Column);
    // CellLabel also answers row -1 and column -1 with the header and name labels, so negative
    // indexes are turned away here even though the label exists.
    if (Label == nullptr || Row < 0 || Column < 0 || Label->text().isEmpty()) {
        return QString(); // the gas's own work in and out has no share of the heat
    }
    if (Label->text() == None) {
        return tr("нет");
    }
    // A pinned cycle has one column for both units, so there the row decides: «150,00» in column 2
    // becomes «150,00 Дж» above rowEfficiency, while «31,2» from that row on becomes «31,2 %».
    const bool Joules = Column == 0 || (Column >= 2 && Row < TCycleBalanceView::rowEfficiency);
    return Joules ? tr("%1 Дж").arg(Label->text()) : Label->text() + QStringLiteral(" %");
}

QString TCycleAccess::RowName(const TCycleBalanceView& View, int Row) {
    // The shown names with a formula, in words; the others as shown.
    switch (Row) {
    case TCycleBalanceView::rowNet:
        return tr("Работа тактов: расширение минус сжатие");
    case TCycleBalanceView::rowPv:
        return tr("Работа за цикл, сумма p дельта V");
    default:
        return View.Name(static_cast<TCycleBalanceView::TRow>(Row));
    }
}

QString TCycleAccess::RowDefinition(int Row) {
    // The tooltips, their formulas in words.
    switch (Row) {
    case TCycleBalanceView::rowEfficiency:
        return tr("1 минус отношение U в начале выпуска к U после сгорания: то же, что «КПД, %» "
                  "главного окна; в знаменателе вся энергия газа, а не только теплота");
    case TCycleBalanceView::rowLoop:
        return tr("Работа за цикл, сумма p дельта V, делённая на подведённую теплоту");
    case TCycleBalanceView::rowIdeal:
        return tr("Термический КПД идеального цикла Отто: 1 минус r в степени 1 минус гамма, где "
                  "r — степень сжатия");
    default:
        break;
    }
    const auto Definitions = TCycleBalanceView::RowDefinitions();
    return Row >= 0 && Row < TCycleBalanceView::RowCount
               ? Definitions[static_cast<std::size_t>(Row)]
               : QString();
}

// Row must be a real table row, since RowName looks it up without a range check; an empty CellText
// is worded as having no share of the heat.
QString TCycleAccess::CellName(const TCycleBalanceView& View, int Row, int Column) {
    const QString Figure = CellText(View, Row, Column);
    const QString Name = RowName(View, Row);
    if (Figure.isEmpty()) {
        return tr("%1: без доли теплоты").arg(Name);
    }
    if (Column < 2) {
        return tr("%1: %2").arg(Name, Figure);
    }
    return tr("%1, закреплённый цикл %2: %3").arg(Name, QString::number(Column - 1), Figure);
}

QString TCycleAccess::ColumnHeader(const TCycleBalanceView& View, int Column) {
    if (Column == 0) {
        return tr("Джоули");
    }
    if (Column == 1) {
        return tr("Процент подведённой теплоты");
    }
    // Column 2 is pin 0 and is told as number 1. A negative column wraps to a huge index here,
    // hence the separate test for it below.
    const auto Pin = static_cast<std::size_t>(Column - 2);
    if (Column < 0 || Pin >= View.PinColumns()) {
        return QString();
    }
    return tr("Закреплённый цикл %1: %2").arg(QString::number(Pin + 1), View.PinName(Pin));
}
