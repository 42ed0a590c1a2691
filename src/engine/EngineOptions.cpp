/*
 * Maps the gas and model choices to constants and words, and exact, case-sensitive words back to
 * choices.
 */
#include "engine/EngineOptions.h"

Extended GasFactor(TGas Gas) { return Gas == TGas::Air ? 2.5L : 1.5L; }

// Agrees with GasFactor: 1 + 1 / 2.5 = 7/5 and 1 + 1 / 1.5 = 5/3.
Extended GasGamma(TGas Gas) { return Gas == TGas::Air ? 7.0L / 5 : 5.0L / 3; }

const char* ModelName(TModel Model) { return Model == TModel::Refined ? "refined" : "specified"; }

const char* GasName(TGas Gas) { return Gas == TGas::Air ? "air" : "monatomic"; }

bool ParseModel(const std::string& Text, TModel& Model) {
    if (Text == "specified" || Text == "refined") {
        Model = Text == "refined" ? TModel::Refined : TModel::Specified;
        return true;
    }
    return false;
}

bool ParseGas(const std::string& Text, TGas& Gas) {
    if (Text == "monatomic" || Text == "air") {
        Gas = Text == "air" ? TGas::Air : TGas::Monatomic;
        return true;
    }
    return false;
}
