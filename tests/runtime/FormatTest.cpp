/*
 * Checks the text that FormatFixed and FormatInt produce against literal strings. The fixed-point
 * cases run through one table whose rows give value, decimals, separator and expected text, while
 * NaN and the infinities must raise EInvalidOp instead of yielding text.
 */
#include "runtime/Format.h"

#include "runtime/FloatFaults.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct TFixedCase {
    Extended Value;
    int Decimals;
    const char* Separator;
    const char* Expected;
};

TEST(FormatFixed, RoundsAndUsesTheGivenSeparator) {
    // 0.125 is exact in binary, so at two decimals it is a true tie and goes away from zero to
    // 0,13; 0.124 lies below the tie and gives 0,12.
    const TFixedCase Cases[] = {
        {300.0L, 0, ",", "300"},
        {0.5L, 0, ".", "1"}, // halves away from zero
        {2.5L, 0, ".", "3"},
        {-2.5L, 0, ".", "-3"},
        {0.125L, 2, ",", "0,13"},
        {-0.125L, 2, ",", "-0,13"},
        {0.124L, 2, ",", "0,12"},
        {1.5L, 2, ",", "1,50"},
        {1234567.891L, 2, ",", "1234567,89"}, // no digit grouping
        {0.008928571428571428L, 5, ",", "0,00893"},
        {5.0L / 448, 5, ".", "0.01116"},
        {99.995L, 2, ".", "100.00"},
        {9.96L, 0, ".", "10"},
        {1.0L / 3, 5, "\xD9\xAB",
         "0\xD9\xAB"
         "33333"},            // a multi-byte separator
        {-0.4L, 0, ".", "0"}, // no minus sign on a zero
        {-0.0L, 2, ",", "0,00"},
        {1e20L, 0, ".", "100000000000000000000"},
    };
    for (const auto& Case : Cases) {
        // The value is narrowed to double only for the failure message.
        EXPECT_EQ(FormatFixed(Case.Value, Case.Decimals, Case.Separator), Case.Expected)
            << static_cast<double>(Case.Value) << " with " << Case.Decimals;
    }
}

TEST(FormatFixed, NeverShowsNanOrInfinity) {
    EXPECT_THROW(FormatFixed(static_cast<Extended>(NAN), 0), EInvalidOp);
    EXPECT_THROW(FormatFixed(static_cast<Extended>(INFINITY), 2), EInvalidOp);
    EXPECT_THROW(FormatFixed(-static_cast<Extended>(INFINITY), 5), EInvalidOp);
}

TEST(FormatInt, PrintsDecimalWithoutGrouping) {
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(20), "20");
    EXPECT_EQ(FormatInt(-1234567), "-1234567");
}

} // namespace
