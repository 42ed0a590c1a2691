/*
 * Computes the ideal Otto efficiency: ratio 8 with gamma 5/3 gives 0.75.
 */
#include "analysis/IdealCycle.h"

#include <cmath>

Extended OttoEfficiency(Extended CompressionRatio, TGas Gas) {
    return 1 - std::pow(CompressionRatio, 1 - GasGamma(Gas));
}
