#include "engine/ExactFrac.h"

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

namespace {

bool SameBits(Extended A, Extended B) { return std::memcmp(&A, &B, 10) == 0; }

void Expect(Extended X) { ASSERT_TRUE(SameBits(ExactFrac(X), Frac(X))) << static_cast<double>(X); }

TEST(ExactFrac, GivesFracsBitsAtTheEdges) {
    const Extended Edges[] = {0.0L,
                              -0.0L,
                              0.5L,
                              -0.5L,
                              1.5L,
                              2.5L,
                              -2.5L,
                              3,
                              -3,
                              1 - LDBL_EPSILON / 2,
                              -(1 - LDBL_EPSILON / 2),
                              1 + LDBL_EPSILON,
                              LDBL_TRUE_MIN,
                              -LDBL_TRUE_MIN,
                              LDBL_MIN,
                              0x1p62L + 0.5L,
                              0x1p63L - 1,
                              -(0x1p63L - 1),
                              0x1p63L,
                              -0x1p63L,
                              0x1p64L,
                              LDBL_MAX,
                              -LDBL_MAX,
                              4095.999999999999999L,
                              std::nextafter(4096.0L, 0.0L)};
    for (const Extended X : Edges) {
        Expect(X);
    }
    // A NaN goes to Frac; the comparison may flag it as invalid, as the cycle phase's own
    // comparisons of it do. No flag is left for the tests after this one.
    EXPECT_TRUE(std::isnan(ExactFrac(NAN)));
    std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(ExactFrac, GivesFracsBitsOverTheCrankAngles) {
    std::mt19937_64 Random(20);
    std::uniform_real_distribution<double> Unit(0, 1);
    for (int I = 0; I < 200000; ++I) {
        // Angles over thousands of cycles, scaled as the cycle phase scales them.
        const Extended Angle = static_cast<Extended>(Unit(Random)) * 1e5L + I * 1e-7L;
        Expect(Angle * OneOverFourPi);
        Expect(-Angle);
        Expect(std::ldexp(static_cast<Extended>(Unit(Random)), I % 70));
    }
}

} // namespace
