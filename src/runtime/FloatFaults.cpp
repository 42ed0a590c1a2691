/*
 * Turns a mask of raised flags into one exception; with neither tested bit set it throws
 * EOverflow.
 */
#include "runtime/FloatFaults.h"

void ThrowFloatFault(int Raised) {
    std::feclearexcept(FaultFlags);
    if (Raised & FE_INVALID) {
        throw EInvalidOp();
    }
    if (Raised & FE_DIVBYZERO) {
        throw EZeroDivide();
    }
    throw EOverflow();
}
