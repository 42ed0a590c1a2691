#include "analysis/IdealCycle.h"

#include <cmath>

Extended OttoEfficiency(Extended CompressionRatio) {
    return 1 - std::pow(CompressionRatio, 1 - MonatomicGamma);
}
