/*
 * Translates between option values and their words, and supplies the constants of each gas. Model
 * text is either a preset's name or switch names joined by '+': ParseModel tries the preset first,
 * then ParseSwitches, which checks its reading by writing it back through ModelName. Each setting
 * thus has one accepted text, and a failed parse leaves its output as it was.
 */
#include "engine/EngineOptions.h"

#include <algorithm>

namespace {

struct TModelPreset {
    TModel Model;
    const char* Name;
};

// PresetEntry picks entries by position, so their order here must stay as it is.
constexpr std::array<TModelPreset, 2> Presets{{
    {TModel::Specified, "specified"},
    {TModel::Refined, "refined"},
}};

struct TGasEntry {
    TGas Gas;
    const char* Name;
};

// GasName relies on this order in the same way.
constexpr std::array<TGasEntry, 2> Gases{{{TGas::Monatomic, "monatomic"}, {TGas::Air, "air"}}};

const TModelPreset& PresetEntry(TModel Model) {
    switch (Model) {
    case TModel::Specified:
        return Presets[0];
    case TModel::Refined:
        return Presets[1];
    }
    return Presets[0];
}

// The words of a model text with switches, which never holds an empty or a repeated word.
bool ParseSwitches(const std::string& Text, TEngineOptions& Options) {
    // Reading into a copy keeps the gas and leaves Options intact on failure.
    TEngineOptions Read = Options;
    for (const TModelSwitch& Switch : ModelSwitches) {
        Read.*Switch.Field = false;
    }
    std::size_t Start = 0;
    // With <=, a trailing '+' still yields a last, empty word: in "free-exhaust+" Start reaches
    // 13, the text's length, and the empty word matches no switch.
    while (Start <= Text.size()) {
        const std::size_t End = std::min(Text.find('+', Start), Text.size());
        const std::string Word = Text.substr(Start, End - Start);
        const auto* Found = std::find_if(ModelSwitches.begin(), ModelSwitches.end(),
                                         [&](const TModelSwitch& S) { return Word == S.Name; });
        // A field that is already on means the word came twice.
        if (Found == ModelSwitches.end() || Read.*Found->Field) {
            return false;
        }
        Read.*Found->Field = true;
        Start = End + 1;
    }
    // One text for each setting: a preset's switches are read only by the preset's name.
    if (PresetOf(Read) || ModelName(Read) != Text) {
        // Reached by all three words together, which make the refined preset, and by words out of
        // table order, such as "free-exhaust+exact-adiabats".
        return false;
    }
    Options = Read;
    return true;
}

} // namespace

std::optional<TModel> PresetOf(const TEngineOptions& Options) {
    for (const TModelPreset& Preset : Presets) {
        // Every switch has to agree, so free exhaust alone fits neither preset.
        if (std::all_of(ModelSwitches.begin(), ModelSwitches.end(), [&](const TModelSwitch& S) {
                return Options.*S.Field == PresetSwitches(Preset.Model);
            })) {
            return Preset.Model;
        }
    }
    return std::nullopt;
}

Extended GasFactor(TGas Gas) {
    switch (Gas) {
    case TGas::Monatomic:
        return 1.5L;
    case TGas::Air:
        return 2.5L;
    }
    return 1.5L;
}

Extended GasGamma(TGas Gas) {
    switch (Gas) {
    case TGas::Monatomic:
        return 5.0L / 3;
    case TGas::Air:
        return 7.0L / 5;
    }
    return 5.0L / 3;
}

const char* ModelName(TModel Model) { return PresetEntry(Model).Name; }

const char* GasName(TGas Gas) {
    switch (Gas) {
    case TGas::Monatomic:
        return Gases[0].Name;
    case TGas::Air:
        return Gases[1].Name;
    }
    return Gases[0].Name;
}

bool ParseModel(const std::string& Text, TModel& Model) {
    for (const TModelPreset& Preset : Presets) {
        if (Text == Preset.Name) {
            Model = Preset.Model;
            return true;
        }
    }
    return false;
}

bool ParseGas(const std::string& Text, TGas& Gas) {
    for (const TGasEntry& Entry : Gases) {
        if (Text == Entry.Name) {
            Gas = Entry.Gas;
            return true;
        }
    }
    return false;
}

std::string ModelName(const TEngineOptions& Options) {
    // Also covers all switches off, so the text built below is never empty.
    if (const std::optional<TModel> Preset = PresetOf(Options)) {
        return ModelName(*Preset);
    }
    std::string Result;
    for (const TModelSwitch& Switch : ModelSwitches) {
        if (Options.*Switch.Field) {
            Result += (Result.empty() ? "" : "+") + std::string(Switch.Name);
        }
    }
    return Result;
}

bool ParseModel(const std::string& Text, TEngineOptions& Options) {
    TModel Preset{};
    if (ParseModel(Text, Preset)) {
        // The constructor sets every model switch anew; only the gas has to be carried over.
        Options = TEngineOptions(Preset, Options.Gas);
        return true;
    }
    return ParseSwitches(Text, Options);
}
