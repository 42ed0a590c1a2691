/*
 * Turns a set of engine options into words for display. Model asks PresetOf for a matching preset
 * and, when there is none, names the switches that are on through SwitchesOn; Describe joins that
 * answer with the gas and its γ. Nothing is cached: each text is translated when it is asked for,
 * so a later call follows a change of language.
 */
#include "ui/common/ModelTexts.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace {

// The table below only marks its captions for extraction, which lets it stay constexpr; the lookup
// in the current language happens here.
QString Tr(const char* Text) { return QCoreApplication::translate("ModelTexts", Text); }

// Field is the key that ties a caption to its switch, so the order of this table need not follow
// ModelSwitches.
struct TSwitchCaption {
    bool TEngineOptions::*Field;
    const char* Caption;
};

// One caption per model switch; a switch added to the engine's table fails the assertion below
// until it has its caption here.
constexpr std::array<TSwitchCaption, 3> SwitchCaptions{{
    {&TEngineOptions::ExactAdiabats, QT_TRANSLATE_NOOP("ModelTexts", "точные адиабаты")},
    {&TEngineOptions::FreeExhaust, QT_TRANSLATE_NOOP("ModelTexts", "свободный выпуск")},
    {&TEngineOptions::AtmosphericCharge, QT_TRANSLATE_NOOP("ModelTexts", "заряд при 1 атм")},
}};
// Compares the counts, not the fields: when one switch replaces another, its Field here must be
// changed by hand.
static_assert(SwitchCaptions.size() == ModelSwitches.size());

// Words come in the order of ModelSwitches; with no switch on, the result is an empty string.
QString SwitchesOn(const TEngineOptions& Options) {
    QStringList On;
    for (const TModelSwitch& Switch : ModelSwitches) {
        const auto* Caption =
            std::find_if(SwitchCaptions.begin(), SwitchCaptions.end(),
                         [&](const TSwitchCaption& C) { return C.Field == Switch.Field; });
        if (Options.*Switch.Field && Caption != SwitchCaptions.end()) {
            On << Tr(Caption->Caption);
        }
    }
    return On.join(QStringLiteral(" + "));
}

} // namespace

namespace ModelTexts {

QString Model(const TEngineOptions& Options) {
    const std::optional<TModel> Preset = PresetOf(Options);
    if (!Preset) {
        return SwitchesOn(Options);
    }
    switch (*Preset) {
    case TModel::Specified:
        return QCoreApplication::translate("ModelTexts", "как задано");
    case TModel::Refined:
        return QCoreApplication::translate("ModelTexts", "уточнённая");
    }
    // Reached only by a preset value without a case above.
    return SwitchesOn(Options);
}

QString Gas(TGas Gas) {
    switch (Gas) {
    case TGas::Monatomic:
        return QCoreApplication::translate("ModelTexts", "одноатомный газ");
    case TGas::Air:
        return QCoreApplication::translate("ModelTexts", "воздух");
    }
    return QString();
}

QString GasWithGamma(TGas Gas) {
    switch (Gas) {
    case TGas::Monatomic:
        return QCoreApplication::translate("ModelTexts", "одноатомный (γ = 5/3)");
    case TGas::Air:
        return QCoreApplication::translate("ModelTexts", "воздух (γ = 1,4)");
    }
    return QString();
}

// Both texts go into one arg call, so a percent sign inside the first is not taken for a
// placeholder.
QString Describe(const TEngineOptions& Options) {
    return QCoreApplication::translate("ModelTexts", "Модель: %1 · газ: %2")
        .arg(Model(Options), GasWithGamma(Options.Gas));
}

} // namespace ModelTexts
