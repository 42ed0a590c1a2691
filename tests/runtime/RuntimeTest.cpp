/*
 * Checks the numeric helpers the program computes with: conversion of Extended to integers, sine
 * and cosine with their range limit, the multiples of Pi, guarded floating-point work and the
 * seeded random numbers. The guard tests provoke faults at run time through volatile operands and
 * depend on the floating-point flags, which outlive a single test, so a test must not leave one
 * raised. The random tests likewise share one generator and seed it before relying on its
 * sequence.
 */
#include "runtime/Extended.h"
#include "runtime/FloatFaults.h"
#include "runtime/Random.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {

// Keeps the compiler from folding the faulting operations away.
volatile Extended Zero = 0;
volatile Extended One = 1;
volatile Extended Largest = LDBL_MAX;
// The smallest normal value; dividing it further underflows.
volatile Extended Smallest = LDBL_MIN;

struct TRoundCase {
    Extended Value;
    std::int64_t Rounded;
};

// A tie goes to the even neighbour: 12.5 gives 12 and 13.5 gives 14. The case just below 0.5 needs
// the full Extended precision, as a double would hold it as 0.5.
TEST(RuntimeTest_Round, HalvesGoToEven) {
    const TRoundCase Cases[] = {
        {0.5L, 0},
        {1.5L, 2},
        {2.5L, 2},
        {3.5L, 4},
        {-0.5L, 0},
        {-1.5L, -2},
        {-2.5L, -2},
        {12.5L, 12},
        {13.5L, 14},
        {0.49999999999999999995L, 0},
        {2.6L, 3},
        {-2.6L, -3},
        {1e18L, 1000000000000000000},
        {-0.0L, 0},
    };
    for (const auto& Case : Cases) {
        EXPECT_EQ(Round(Case.Value), Case.Rounded) << static_cast<double>(Case.Value);
    }
}

// 2^63 is one more than the largest Int64, while -2^63 is exactly the smallest and must still
// convert.
TEST(RuntimeTest_Round, ValuesWithoutAnInt64RaiseInvalidOperation) {
    for (Extended Value :
         {0x1p63L, -0x1p64L, static_cast<Extended>(INFINITY), static_cast<Extended>(NAN)}) {
        EXPECT_THROW(Round(Value), EInvalidOp);
        EXPECT_THROW(Trunc(Value), EInvalidOp);
    }
    EXPECT_EQ(Round(-0x1p63L), INT64_MIN);
}

TEST(RuntimeTest_Trunc, CutsTowardZero) {
    EXPECT_EQ(Trunc(1.9L), 1);
    EXPECT_EQ(Trunc(-1.9L), -1);
    // Rounding down would give -1 here.
    EXPECT_EQ(Trunc(-0.1L), 0);
}

// Trunc and Frac add up to the value: -1.25 is -1 and -0.25. These fractions are exact in binary,
// so plain equality holds.
TEST(RuntimeTest_Frac, KeepsTheSign) {
    EXPECT_EQ(Frac(1.25L), 0.25L);
    EXPECT_EQ(Frac(-1.25L), -0.25L);
    EXPECT_EQ(Frac(-0.75L), -0.75L);
    EXPECT_EQ(Frac(7.0L), 0.0L);
}

// From 2^63 in magnitude, the limit included, both functions give 0, so cosine does too; the next
// Extended below still gets a real sine.
TEST(RuntimeTest_SinCos, GiveZeroFromTwoToTheSixtyThree) {
    for (Extended X : {0x1p63L, -0x1p63L, 0x1p100L, -0x1p70L}) {
        EXPECT_EQ(Sin(X), 0.0L);
        EXPECT_EQ(Cos(X), 0.0L);
    }
    const Extended JustBelow = std::nextafter(0x1p63L, 0.0L);
    EXPECT_NE(Sin(JustBelow), 0.0L);
    EXPECT_EQ(Sin(0.0L), 0.0L);
    EXPECT_EQ(Cos(0.0L), 1.0L);
    // Doubles near 0.5 lie more than 5e-17 apart, so this tolerance asks for exactly 0.5 after the
    // cast.
    EXPECT_NEAR(static_cast<double>(Sin(Pi / 6)), 0.5, 1e-18);
}

TEST(RuntimeTest_SinCos, GivesExactlyWhatSinAndCosGive) {
    for (Extended X : {0.0L, 0.01256L, -1.0L, Pi, 3 * Pi / 4, 1e4L + 0.3L, 71458.6L, 1e18L,
                       std::nextafter(0x1p63L, 0.0L), 0x1p63L, -0x1p64L}) {
        // 7 is no sine or cosine, so an output left unwritten shows up.
        Extended S = 7, C = 7;
        SinCos(X, S, C);
        EXPECT_EQ(S, Sin(X)) << static_cast<double>(X);
        EXPECT_EQ(C, Cos(X)) << static_cast<double>(X);
    }
}

TEST(RuntimeTest_Constants, AreTheNearestExtendedValues) {
    // Multiplying by 2 or 4 is exact in binary, so equality can be asked; the factor 3 may round,
    // hence the tolerance below.
    EXPECT_EQ(TwoPi, 2 * Pi);
    EXPECT_EQ(FourPi, 4 * Pi);
    EXPECT_NEAR(static_cast<double>(ThreePi / Pi), 3.0, 1e-18);
    EXPECT_LE(std::fabs(OneOverFourPi * FourPi - 1), LDBL_EPSILON);
}

struct TFaultCase {
    const char* Name;
    Extended (*Work)();
    const char* Message;
};

TEST(RuntimeTest_FloatGuarded, RaisesEachFaultWithItsMessage) {
    const TFaultCase Cases[] = {
        {"zero over zero", [] { return Zero / Zero; }, "Invalid floating point operation"},
        {"root of -1", [] { return std::sqrt(-One); }, "Invalid floating point operation"},
        {"one over zero", [] { return One / Zero; }, "Floating point division by zero"},
        {"overflow", [] { return Largest * 2; }, "Floating point overflow"},
    };
    for (const auto& Case : Cases) {
        try {
            FloatGuarded(Case.Work);
            // Reached only when the guard did not throw; the failure is not fatal, so the other
            // cases still run.
            ADD_FAILURE() << Case.Name << " raised nothing";
        } catch (const EMathError& Error) {
            EXPECT_STREQ(Error.what(), Case.Message) << Case.Name;
        }
    }
}

TEST(RuntimeTest_FloatGuarded, UnderflowAndInexactAreSilent) {
    EXPECT_NO_THROW(FloatGuarded([] { return Smallest / 1e10L; }));
    EXPECT_NO_THROW(FloatGuarded([] { return One / 3; }));
    EXPECT_EQ(FloatGuarded([] { return One + One; }), 2.0L);
}

TEST(RuntimeTest_FloatGuarded, IgnoresFlagsRaisedBeforeButKeepsThemForAnOuterGuard) {
    EXPECT_THROW(FloatGuarded([] {
                     // The volatile store forces the division, raising the invalid flag before the
                     // inner guard starts. The inner guard must neither report it nor lose it.
                     volatile Extended Nan = Zero / Zero;
                     (void)Nan;
                     FloatGuarded([] { return One + One; }); // clean inner work
                 }),
                 EInvalidOp);
    // No fixture clears the flags in these tests, so this one does it itself.
    std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(RuntimeTest_FloatGuarded, ReportsAFaultOnlyOnce) {
    EXPECT_THROW(FloatGuarded([] { return One / Zero; }), EZeroDivide);
    EXPECT_NO_THROW(FloatGuarded([] { return One; }));
    EXPECT_EQ(std::fetestexcept(FaultFlags), 0);
}

TEST(RuntimeTest_Random, StaysInRangeAndCoversIt) {
    // A fixed seed makes the run repeatable. 2000 draws give about 285 for each of the 7 values,
    // so all are expected to appear.
    RandSeed(42);
    std::set<std::int32_t> Seen;
    for (int I = 0; I < 2000; ++I) {
        const std::int32_t Value = Random(7);
        ASSERT_GE(Value, 0);
        ASSERT_LT(Value, 7);
        Seen.insert(Value);
    }
    EXPECT_EQ(Seen.size(), 7u);
    EXPECT_EQ(Random(1), 0);
    // An empty or negative range gives 0 instead of failing.
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(-5), 0);
}

TEST(RuntimeTest_Random, SameSeedSameSequence) {
    RandSeed(7);
    // Two draws are compared, so the state after the first must repeat as well.
    const std::int32_t A = Random(1000000), B = Random(1000000);
    RandSeed(7);
    EXPECT_EQ(Random(1000000), A);
    EXPECT_EQ(Random(1000000), B);
}

} // namespace
