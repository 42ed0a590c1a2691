/*
 * Makes the label's text from a description of the options followed by any notes on the last
 * cycle. Show keeps both inputs, so a language switch can rebuild the text through Retranslate
 * without new data. Notes uses only its arguments and can be called without a label.
 */
#include "ui/ModelNotes.h"

#include "ui/Language.h"
#include "ui/ModelActions.h"

TModelNotes::TModelNotes(QWidget* Parent)
    : QLabel(Parent) {
    setObjectName("ModelNotes");
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    OnLanguageChange(*this, [this] { Retranslate(); });
}

void TModelNotes::Show(TEngineOptions Options, const TEnergyBalance& Balance) {
    FOptions = Options;
    FBalance = Balance;
    Retranslate();
}

QStringList TModelNotes::Notes(TEngineOptions Options, const TEnergyBalance& B) {
    QStringList Result;
    if (Options.Model != TModel::Specified || !B.Complete) {
        return Result;
    }
    const bool Beats = B.HasHeat && (B.ThermalEfficiency > B.IdealEfficiency ||
                                     B.LoopEfficiency > B.IdealEfficiency);
    if (Beats) {
        Result << tr("КПД выше идеального: явный шаг по времени берёт работу по давлению в "
                     "начале шага; точнее — «Модель → Уточнённая».");
    }
    // Small losses pass without a note: -0.5 adds nothing, -3 does.
    if (B.PumpingWork < -1) {
        Result << tr("Насосная работа: заданный выпуск выталкивает газ, не дав ему сначала "
                     "расшириться до атмосферного давления.");
    }
    return Result;
}

void TModelNotes::Retranslate() {
    QStringList Lines{TModelActions::Describe(FOptions)};
    Lines << Notes(FOptions, FBalance);
    setText(Lines.join('\n'));
    setAccessibleName(text());
}
