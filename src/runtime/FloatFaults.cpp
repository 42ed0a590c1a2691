#include "runtime/FloatFaults.h"

void RaiseFloatFaults() {
    const int Raised = std::fetestexcept(FaultFlags);
    if (Raised == 0) {
        return;
    }
    std::feclearexcept(FaultFlags);
    if (Raised & FE_INVALID) {
        throw EInvalidOp();
    }
    if (Raised & FE_DIVBYZERO) {
        throw EZeroDivide();
    }
    throw EOverflow();
}
