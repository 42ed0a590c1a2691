#pragma once

// The ideal Otto cycle of the model's working gas, the bound the model is compared with.

#include "engine/EngineOptions.h"
#include "runtime/Extended.h"

// Adiabatic exponent of an ideal monatomic gas, cp / cv = 5/3: the specified gas (U = 1.5 n R T).
inline constexpr Extended MonatomicGamma = 5.0L / 3;

// Efficiency of the ideal Otto cycle of Gas at compression ratio R > 1: 1 - R^(1 - gamma),
// 1 - R^(-2/3) for the monatomic gas and 1 - R^(-0.4) for air.
Extended OttoEfficiency(Extended CompressionRatio, TGas Gas = TGas::Monatomic);
