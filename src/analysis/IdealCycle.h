#pragma once

// The ideal Otto cycle of the model's working gas, the bound the model is compared with.

#include "runtime/Extended.h"

// Adiabatic exponent of an ideal monatomic gas, cp / cv = 5/3: the model's gas (U = 1.5 n R T).
inline constexpr Extended MonatomicGamma = 5.0L / 3;

// Efficiency of the ideal Otto cycle at compression ratio R > 1: 1 - R^(1 - gamma) = 1 - R^(-2/3).
Extended OttoEfficiency(Extended CompressionRatio);
