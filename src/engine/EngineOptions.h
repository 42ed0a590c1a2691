#pragma once

// The model and the working gas an engine is built with: independent switches, each with its
// default here, so that the defaults are the specified model with its ideal monatomic gas. The
// other settings are teaching options beside it; «Уточнённая» is the preset with every model
// switch on.

#include "runtime/Extended.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

enum class TGas : std::uint8_t {
    Monatomic, // Cv = 1.5 R, gamma = 5/3
    Air,       // Cv = 2.5 R, gamma = 7/5 (the air-standard cycle)
};

// The named presets of the model switches.
enum class TModel : std::uint8_t {
    Specified, // every switch off: the explicit step as published
    Refined,   // every switch on
};

// Every preset and every gas, in the order the command line lists them.
inline constexpr std::array<TModel, 2> ModelPresets{TModel::Specified, TModel::Refined};
inline constexpr std::array<TGas, 2> EveryGas{TGas::Monatomic, TGas::Air};

struct TEngineOptions {
    // Compression and power follow the exact adiabat U V^(gamma - 1) = const over each step's
    // motion, instead of the explicit step that takes the work from the pressure at the step's
    // start; every step also keeps the work it computed (FStepWork) for the loop's area.
    bool ExactAdiabats = false;
    // As the exhaust valve opens the gas expands at once to one atmosphere (blowdown), and the
    // exhaust stroke pushes out gas at that pressure, instead of pushing out the burnt gas as it
    // is.
    bool FreeExhaust = false;
    // A full charge is the cylinder's volume of gas at 1 atm and 300 K, instead of at the molar
    // volume 0.0224 m^3 per mole.
    bool AtmosphericCharge = false;
    TGas Gas = TGas::Monatomic;

    constexpr TEngineOptions() = default;
    // The preset Model with Gas.
    constexpr TEngineOptions(TModel Model, TGas Gas = TGas::Monatomic);

    friend bool operator==(const TEngineOptions&, const TEngineOptions&) = default;
};

// The preset whose model switches Options has, if any (the gas is not part of a preset).
std::optional<TModel> PresetOf(const TEngineOptions& Options);

// One model switch: its word in the command line's and the files' model text, and its field.
struct TModelSwitch {
    const char* Name;
    bool TEngineOptions::*Field;
};
// Every model switch, in the order the model text lists them.
inline constexpr std::array<TModelSwitch, 3> ModelSwitches{{
    {"exact-adiabats", &TEngineOptions::ExactAdiabats},
    {"free-exhaust", &TEngineOptions::FreeExhaust},
    {"atmospheric-charge", &TEngineOptions::AtmosphericCharge},
}};

// The value every model switch has in the preset Model.
constexpr bool PresetSwitches(TModel Model) {
    switch (Model) {
    case TModel::Specified:
        return false;
    case TModel::Refined:
        return true;
    }
    return false;
}

constexpr TEngineOptions::TEngineOptions(TModel Model, TGas Gas)
    : Gas(Gas) {
    for (const TModelSwitch& Switch : ModelSwitches) {
        this->*Switch.Field = PresetSwitches(Model);
    }
}

// k = Cv / R: the energy of n moles at T is n k R T.
Extended GasFactor(TGas Gas);
// gamma = cp / cv = 1 + 1 / k, as the nearest extended values of 5/3 and 7/5.
Extended GasGamma(TGas Gas);

// The words of the command line and of recordings: "specified"/"refined", "monatomic"/"air".
const char* ModelName(TModel Model);
const char* GasName(TGas Gas);
// False, leaving Model (Gas) as it is, for any other word.
bool ParseModel(const std::string& Text, TModel& Model);
bool ParseGas(const std::string& Text, TGas& Gas);

// The model text of Options' switches, as the journal and the recordings write it: a preset's
// name, otherwise the names of the switches that are on joined by '+'
// ("exact-adiabats+free-exhaust").
std::string ModelName(const TEngineOptions& Options);
// Reads ModelName's text into Options' model switches, leaving its gas; false, leaving Options
// as they are, for any other text.
bool ParseModel(const std::string& Text, TEngineOptions& Options);
