#pragma once

#include "runtime/Extended.h"

#include <cmath>

// Frac(X) to the bit, without the change of the x87 rounding mode that Frac's truncation makes
// (which waits for every operation in flight): below 2^63 the sum with 2^63 rounds |X| to a whole
// number, and the truncation is that or one below it. The result's sign is Frac's too: -0 and
// whole negatives give +0. NaNs, infinities and larger magnitudes go to Frac itself.
inline Extended ExactFrac(Extended X) {
    constexpr Extended Shift = 0x1p63L;
    const Extended A = std::fabs(X);
    if (!(A < Shift)) {
        return Frac(X);
    }
    Extended Whole = (A + Shift) - Shift;
    if (Whole > A) {
        Whole = Whole - 1;
    }
    return X - (std::signbit(X) ? -Whole : Whole);
}
