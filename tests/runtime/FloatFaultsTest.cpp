#include "runtime/FloatFaults.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

// Keeps the compiler from folding the faulting operations away. The Extended ones fault in the
// x87 unit, the double ones in the SSE unit.
volatile long double ZeroX87 = 0;
volatile long double OneX87 = 1;
volatile long double LargestX87 = LDBL_MAX;
volatile double ZeroSse = 0;
volatile double OneSse = 1;
volatile double LargestSse = DBL_MAX;

void InvalidX87() { Materialize(ZeroX87 / ZeroX87); }
void ZeroDivideX87() { Materialize(OneX87 / ZeroX87); }
void OverflowX87() { Materialize(LargestX87 * 2); }
void InvalidSse() { Materialize(ZeroSse / ZeroSse); }
void ZeroDivideSse() { Materialize(OneSse / ZeroSse); }
void OverflowSse() { Materialize(LargestSse * 2); }

// Every test starts and ends with clean flags.
class TFloatFaultsTest : public ::testing::Test {
protected:
    void SetUp() override { std::feclearexcept(FE_ALL_EXCEPT); }
    void TearDown() override { std::feclearexcept(FE_ALL_EXCEPT); }
};

// The exception's message, or "none".
template <class F> std::string Reported(F&& Work) {
    try {
        FloatGuarded(std::forward<F>(Work));
    } catch (const EMathError& Error) {
        return Error.what();
    }
    return "none";
}

const std::string Invalid = "Invalid floating point operation";
const std::string ZeroDivide = "Floating point division by zero";
const std::string Overflow = "Floating point overflow";

struct TSourceCase {
    const char* Name;
    void (*Work)();
    int Flag;
    const std::string& Message;
};

// Both units raise flags; the direct read must see each of them as the library does.
TEST_F(TFloatFaultsTest, EachFaultOfEitherUnitIsSeenAndReported) {
    const TSourceCase Cases[] = {
        {"x87 0/0", InvalidX87, FE_INVALID, Invalid},
        {"x87 1/0", ZeroDivideX87, FE_DIVBYZERO, ZeroDivide},
        {"x87 max*2", OverflowX87, FE_OVERFLOW, Overflow},
        {"SSE 0/0", InvalidSse, FE_INVALID, Invalid},
        {"SSE 1/0", ZeroDivideSse, FE_DIVBYZERO, ZeroDivide},
        {"SSE max*2", OverflowSse, FE_OVERFLOW, Overflow},
    };
    for (const auto& Case : Cases) {
        Case.Work();
        EXPECT_EQ(RaisedFloatFaults(), Case.Flag) << Case.Name;
        EXPECT_EQ(RaisedFloatFaults(), std::fetestexcept(FaultFlags)) << Case.Name;
        std::feclearexcept(FE_ALL_EXCEPT);
        EXPECT_EQ(RaisedFloatFaults(), 0) << Case.Name;
        EXPECT_EQ(Reported(Case.Work), Case.Message) << Case.Name;
        EXPECT_EQ(std::fetestexcept(FaultFlags), 0) << Case.Name << ": the report clears the flag";
    }
}

struct TOrderCase {
    const char* Name;
    int Flags;
    const std::string& Message;
};

TEST_F(TFloatFaultsTest, InvalidComesBeforeDivisionByZeroAndThatBeforeOverflow) {
    const TOrderCase Cases[] = {
        {"all three", FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW, Invalid},
        {"invalid and overflow", FE_INVALID | FE_OVERFLOW, Invalid},
        {"invalid and division", FE_INVALID | FE_DIVBYZERO, Invalid},
        {"division and overflow", FE_DIVBYZERO | FE_OVERFLOW, ZeroDivide},
        {"overflow alone", FE_OVERFLOW, Overflow},
    };
    for (const auto& Case : Cases) {
        EXPECT_EQ(Reported([&] { std::feraiseexcept(Case.Flags); }), Case.Message) << Case.Name;
        EXPECT_EQ(std::fetestexcept(FaultFlags), 0) << Case.Name;
    }
    // The order holds across the units too: an SSE overflow and an x87 invalid operation.
    EXPECT_EQ(Reported([] {
                  OverflowSse();
                  InvalidX87();
              }),
              Invalid);
}

TEST_F(TFloatFaultsTest, UnderflowAndInexactDoNotCount) {
    std::feraiseexcept(FE_UNDERFLOW | FE_INEXACT);
    EXPECT_EQ(RaisedFloatFaults(), 0);
    EXPECT_EQ(Reported([] { std::feraiseexcept(FE_UNDERFLOW | FE_INEXACT); }), "none");
}

// A flag already set before a guard is set aside: the guard still sees its own work raise it.
TEST_F(TFloatFaultsTest, AGuardSeesItsOwnFaultEvenWhenTheSameFlagWasSetBefore) {
    ZeroDivideX87();
    EXPECT_EQ(Reported(ZeroDivideX87), ZeroDivide);
    // The flag set before the guard is back for whoever encloses it.
    EXPECT_EQ(std::fetestexcept(FaultFlags), FE_DIVBYZERO);
}

TEST_F(TFloatFaultsTest, ACleanGuardLeavesTheFlagsSetBeforeItAsTheyWere) {
    const int Before[] = {FE_INVALID, FE_DIVBYZERO, FE_OVERFLOW, FE_INVALID | FE_OVERFLOW};
    for (int Flags : Before) {
        std::feclearexcept(FE_ALL_EXCEPT);
        std::feraiseexcept(Flags);
        EXPECT_EQ(Reported([] { return OneX87 + OneX87; }), "none") << Flags;
        EXPECT_EQ(std::fetestexcept(FaultFlags), Flags);
    }
}

TEST_F(TFloatFaultsTest, AnOuterGuardKeepsItsFaultThroughInnerGuards) {
    // Clean inner guard.
    EXPECT_EQ(Reported([] {
                  ZeroDivideX87();
                  FloatGuarded([] { return OneX87 + OneX87; });
              }),
              ZeroDivide);
    // An inner guard that faults and whose fault is handled inside the outer work.
    EXPECT_EQ(Reported([] {
                  OverflowSse();
                  try {
                      FloatGuarded(InvalidX87);
                  } catch (const EInvalidOp&) {
                  }
              }),
              Overflow);
    // The same flag outside and inside: both guards report it.
    EXPECT_EQ(Reported([] {
                  ZeroDivideSse();
                  EXPECT_EQ(Reported(ZeroDivideX87), ZeroDivide);
              }),
              ZeroDivide);
}

TEST_F(TFloatFaultsTest, RaiseFloatFaultsReportsWhatIsSetAndOnlyOnce) {
    EXPECT_NO_THROW(RaiseFloatFaults());
    OverflowX87();
    ZeroDivideSse();
    EXPECT_THROW(RaiseFloatFaults(), EZeroDivide);
    EXPECT_NO_THROW(RaiseFloatFaults());
}

} // namespace
