#pragma once

#include "runtime/Exception.h"

#include <cfenv>
#include <type_traits>
#include <utility>

// Floating-point faults, raised in place of a NaN or an infinity.
class EMathError : public Exception {
public:
    using Exception::Exception;
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp()
        : EMathError("Invalid floating point operation") {}
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide()
        : EMathError("Floating point division by zero") {}
};

class EOverflow : public EMathError {
public:
    EOverflow()
        : EMathError("Floating point overflow") {}
};

// The faults that are errors; underflow and inexact results are silent.
inline constexpr int FaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// Clears the fault flags that are set and raises the matching exception, if any.
// Invalid operation is reported before division by zero, and that before overflow.
void RaiseFloatFaults();

// Makes sure Value has been computed and stored before what follows: the compiler does not know
// that the fault flags depend on arithmetic and would otherwise move it past the flag test.
template <class T> inline void Materialize(const T& Value) {
    __asm__ volatile("" : : "m"(Value) : "memory");
}

// Runs Work with the fault flags cleared and raises the first fault it flagged.
// Flags raised before the call are kept for an enclosing guard, so guards nest.
template <class F> auto FloatGuarded(F&& Work) {
    std::fexcept_t Before;
    std::fegetexceptflag(&Before, FaultFlags);
    std::feclearexcept(FaultFlags);
    if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
        std::forward<F>(Work)();
        __asm__ volatile("" : : : "memory");
        RaiseFloatFaults();
        std::fesetexceptflag(&Before, FaultFlags);
    } else {
        auto Result = std::forward<F>(Work)();
        Materialize(Result);
        RaiseFloatFaults();
        std::fesetexceptflag(&Before, FaultFlags);
        return Result;
    }
}
