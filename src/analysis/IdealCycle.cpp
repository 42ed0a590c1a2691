/*
 * Evaluates the Otto efficiency in closed form; the spark variant first shrinks the ratio by the
 * advance, from 6 to 2 at advance 0.4.
 */
#include "analysis/IdealCycle.h"

#include <cmath>

Extended OttoEfficiency(Extended CompressionRatio, TGas Gas) {
    return 1 - std::pow(CompressionRatio, 1 - GasGamma(Gas));
}

Extended SparkCompressionRatio(Extended CompressionRatio, Extended Advance) {
    return CompressionRatio / (1 + Advance * (CompressionRatio - 1));
}

Extended SparkIdealEfficiency(Extended CompressionRatio, Extended Advance, TGas Gas) {
    return OttoEfficiency(SparkCompressionRatio(CompressionRatio, Advance), Gas);
}
