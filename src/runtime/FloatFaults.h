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

// The fault flags now set, as fetestexcept(FaultFlags) gives them. On x86-64 the x87 status word
// and MXCSR are read directly: a few cycles, where the library saves the whole x87 environment.
// The "memory" clobbers keep stored results ahead of the read.
inline int RaisedFloatFaults() noexcept {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static_assert(FE_INVALID == 0x01 && FE_DIVBYZERO == 0x04 && FE_OVERFLOW == 0x08,
                  "the fenv flags are the x87 and SSE status bits");
    unsigned short Status;
    unsigned int Control;
    __asm__ volatile("fnstsw %0" : "=a"(Status) : : "memory");
    __asm__ volatile("stmxcsr %0" : "=m"(Control) : : "memory");
    return (Status | Control) & FaultFlags;
#else
    return std::fetestexcept(FaultFlags);
#endif
}

// Clears the fault flags and raises the exception of the first of Raised: invalid operation
// before division by zero, and that before overflow.
[[noreturn]] void ThrowFloatFault(int Raised);

// Clears the fault flags that are set and raises the matching exception, if any.
// Invalid operation is reported before division by zero, and that before overflow.
inline void RaiseFloatFaults() {
    if (const int Raised = RaisedFloatFaults(); Raised != 0) {
        ThrowFloatFault(Raised);
    }
}

// Makes sure Value has been computed and stored before what follows: the compiler does not know
// that the fault flags depend on arithmetic and would otherwise move it past the flag test.
template <class T> inline void Materialize(const T& Value) {
    __asm__ volatile("" : : "m"(Value) : "memory");
}

// Sets the fault flags aside for the work of one guard and puts them back when it ends, on every
// path, so that an enclosing guard still sees them. Clean flags, the usual case, cost one read.
class TFloatFlagsSetAside {
public:
    TFloatFlagsSetAside() noexcept
        : FAny(RaisedFloatFaults() != 0) {
        if (FAny) {
            std::fegetexceptflag(&FSaved, FaultFlags);
            std::feclearexcept(FaultFlags);
        }
    }
    ~TFloatFlagsSetAside() {
        if (FAny) {
            std::fesetexceptflag(&FSaved, FaultFlags);
        }
    }
    TFloatFlagsSetAside(const TFloatFlagsSetAside&) = delete;
    TFloatFlagsSetAside& operator=(const TFloatFlagsSetAside&) = delete;

private:
    bool FAny;
    std::fexcept_t FSaved{};
};

// Runs Work with the fault flags cleared and raises the first fault it flagged.
// Flags raised before the call are kept for an enclosing guard, so guards nest.
template <class F> auto FloatGuarded(F&& Work) {
    const TFloatFlagsSetAside Outer;
    if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
        std::forward<F>(Work)();
        __asm__ volatile("" : : : "memory");
        RaiseFloatFaults();
    } else {
        auto Result = std::forward<F>(Work)();
        Materialize(Result);
        RaiseFloatFaults();
        return Result;
    }
}
