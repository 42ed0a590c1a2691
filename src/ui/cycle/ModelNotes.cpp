/*
 * Composes a plain-text label: a description of the engine options, then a line for each departure
 * found in the balance. Show stores both inputs and Retranslate rebuilds the text from them, so a
 * language change needs no new data from the caller.
 */
#include "ui/cycle/ModelNotes.h"

#include "ui/classroom/ModelActions.h"
#include "ui/i18n/Language.h"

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
    // Another model or an incomplete balance gives no notes, leaving the description alone.
    if (Options.Model != TModel::Specified || !B.Complete) {
        return Result;
    }
    // Without heat the efficiencies are not compared; with it, either one strictly above the ideal
    // is enough.
    const bool Beats = B.HasHeat && (B.ThermalEfficiency > B.IdealEfficiency ||
                                     B.LoopEfficiency > B.IdealEfficiency);
    if (Beats) {
        Result << tr("КПД выше идеального: ошибка явного шага по времени; точно — в модели "
                     "«Уточнённая».");
    }
    // Small losses stay unmentioned: -0.5 adds no note, -3 does.
    if (B.PumpingWork < -1) {
        Result << tr("Насосная работа: выпуск выталкивает газ, не дав ему сначала расшириться "
                     "до 1 атм.");
    }
    return Result;
}

void TModelNotes::Retranslate() {
    QStringList Lines{TModelActions::Describe(FOptions)};
    Lines << Notes(FOptions, FBalance);
    setText(Lines.join('\n'));
    setAccessibleName(text());
}
