#include "ui/cycle/ModelNotes.h"

#include "ui/common/ModelTexts.h"
#include "ui/i18n/Language.h"

#include <QLayout>

#include <algorithm>

namespace {

// A cycle of the specified model for which every note is shown.
TEnergyBalance EveryNote() {
    TEnergyBalance Balance;
    Balance.Complete = true;
    Balance.HasHeat = true;
    Balance.ThermalEfficiency = 1;
    Balance.LoopEfficiency = 1;
    Balance.IdealEfficiency = 0;
    Balance.PumpingWork = -100;
    return Balance;
}

} // namespace

TModelNotes::TModelNotes(QWidget* Parent)
    : QLabel(Parent) {
    setObjectName("ModelNotes");
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Only the room left under the balance: the notes never squeeze its rows.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Runs Retranslate at once too, so the label has text from the default options before the
    // first Show.
    OnLanguageChange(*this, [this] { Retranslate(); });
}

void TModelNotes::Show(TEngineOptions Options, const TEnergyBalance& Balance) {
    FOptions = Options;
    FBalance = Balance;
    Retranslate();
}

QStringList TModelNotes::Notes(TEngineOptions Options, const TEnergyBalance& B) {
    QStringList Result;
    if (!B.Complete) {
        return Result;
    }
    // Each note is about one of the specified model's departures, said while it is in force.
    const bool Beats =
        !Options.ExactAdiabats && B.HasHeat &&
        (B.ThermalEfficiency > B.IdealEfficiency || B.LoopEfficiency > B.IdealEfficiency);
    if (Beats) {
        Result << tr("КПД выше идеального: ошибка явного шага по времени; точно — в модели "
                     "«Уточнённая».");
    }
    if (!Options.FreeExhaust && B.PumpingWork < -1) {
        Result << tr("Насосная работа: выпуск выталкивает газ, не дав ему сначала расшириться "
                     "до 1 атм.");
    }
    return Result;
}

void TModelNotes::Retranslate() {
    QStringList Lines{ModelTexts::Describe(FOptions)};
    Lines << Notes(FOptions, FBalance);
    setText(Lines.join('\n'));
    setAccessibleName(text());
}

QSize TModelNotes::minimumSizeHint() const {
    const int Width = ColumnWidth();
    const TEngineOptions Specified(TModel::Specified, FOptions.Gas);
    QStringList Every{ModelTexts::Describe(FOptions)};
    Every << Notes(Specified, EveryNote());
    return {0, std::max(TextHeight(text(), Width), TextHeight(Every.join('\n'), Width))};
}

// The widest of the least widths of the column's other items: the notes ask for none.
int TModelNotes::ColumnWidth() const {
    if (FColumn == nullptr) {
        return width();
    }
    int Width = 0;
    for (int I = 0; I < FColumn->count(); ++I) {
        const QLayoutItem* Item = FColumn->itemAt(I);
        if (Item->widget() != this) {
            Width = std::max(Width, Item->minimumSize().width());
        }
    }
    return Width;
}

// The height QLabel gives Text wrapped at Width.
int TModelNotes::TextHeight(const QString& Text, int Width) const {
    const QMargins Margins = contentsMargins();
    const int Inner = std::max(1, Width - Margins.left() - Margins.right() - 2 * margin());
    const QRect Bounds = fontMetrics().boundingRect(
        QRect(0, 0, Inner, 1 << 20), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Text);
    return Bounds.height() + Margins.top() + Margins.bottom() + 2 * margin();
}
