#pragma once

// The ideal Otto cycle of the model's working gas, the bound the model is compared with.

#include "engine/EngineOptions.h"
#include "runtime/Extended.h"

// Adiabatic exponent of an ideal monatomic gas, cp / cv = 5/3: the specified gas (U = 1.5 n R T).
inline constexpr Extended MonatomicGamma = 5.0L / 3;

// Efficiency of the ideal Otto cycle of Gas at compression ratio R > 1: 1 - R^(1 - gamma),
// 1 - R^(-2/3) for the monatomic gas and 1 - R^(-0.4) for air.
Extended OttoEfficiency(Extended CompressionRatio, TGas Gas = TGas::Monatomic);

// The ratio the gas is compressed by before the spark: the largest volume over the volume at
// ignition. The spark comes at piston position 1 - Advance (Advance 0..1, a fraction of the
// stroke before top dead centre), and the volume is linear in the piston position, so
// V_max / V_s = R / (1 + Advance (R - 1)); R at Advance 0, 1 at Advance 1.
Extended SparkCompressionRatio(Extended CompressionRatio, Extended Advance);

// The ideal cycle with its heat added at the spark: an Otto cycle of SparkCompressionRatio.
// It falls with the advance as the model does (at ratio 6, monatomic: 60.31 % at 10 %,
// 44.21 % at 30 %, 23.69 % at 60 %) and is the Otto cycle of ratio R at Advance 0.
Extended SparkIdealEfficiency(Extended CompressionRatio, Extended Advance,
                              TGas Gas = TGas::Monatomic);
