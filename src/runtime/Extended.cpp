#include "runtime/Extended.h"

#include "runtime/FloatFaults.h"

#include <cmath>

namespace {

constexpr Extended Int64Limit = 0x1p63L;

std::int64_t ToInt64(Extended Whole) {
    // Whole is already integral; [-2^63, 2^63) is exactly the Int64 range.
    if (!(Whole >= -Int64Limit && Whole < Int64Limit)) {
        throw EInvalidOp();
    }
    return static_cast<std::int64_t>(Whole);
}

} // namespace

std::int64_t Round(Extended X) {
    // nearbyintl honours the current rounding mode, which the program never changes
    // from round-to-nearest-even.
    return ToInt64(std::nearbyint(X));
}

std::int64_t Trunc(Extended X) { return ToInt64(std::trunc(X)); }

Extended Frac(Extended X) { return X - std::trunc(X); }

Extended Sin(Extended X) { return std::fabs(X) >= Int64Limit ? 0.0L : std::sin(X); }

Extended Cos(Extended X) { return std::fabs(X) >= Int64Limit ? 0.0L : std::cos(X); }

void SinCos(Extended X, Extended& SinX, Extended& CosX) {
    if (std::fabs(X) >= Int64Limit) {
        SinX = 0;
        CosX = 0;
        return;
    }
    sincosl(X, &SinX, &CosX);
}
