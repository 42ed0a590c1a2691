#pragma once

// The model and the working gas an engine is built with. The defaults are the specified model
// with its ideal monatomic gas; the other choices are teaching options beside it.

#include "runtime/Extended.h"

#include <cstdint>
#include <string>

enum class TModel : std::uint8_t {
    Specified, // the explicit step as published: work from the pressure at the step's start
    Refined,   // exact adiabats, blowdown at the exhaust entry, the charge at 1 atm and 300 K
};

enum class TGas : std::uint8_t {
    Monatomic, // Cv = 1.5 R, gamma = 5/3
    Air,       // Cv = 2.5 R, gamma = 7/5 (the air-standard cycle)
};

struct TEngineOptions {
    TModel Model = TModel::Specified;
    TGas Gas = TGas::Monatomic;

    friend bool operator==(const TEngineOptions&, const TEngineOptions&) = default;
};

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
