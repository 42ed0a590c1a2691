/*
 * Pins the ideal Otto efficiency at ratios 3, 6 and 10 twice, against eight-digit literals and
 * against 1 - r^(-2/3) computed in double, so ratio 6 must give 0.69714657 either way.
 */
#include "analysis/IdealCycle.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(IdealCycleTest, OttoEfficiencyOfAMonatomicGas) {
    struct {
        Extended Ratio;
        double Expected;
    } const Cases[] = {{3, 0.51925014}, {6, 0.69714657}, {10, 0.78455653}};
    for (const auto& Case : Cases) {
        EXPECT_NEAR(static_cast<double>(OttoEfficiency(Case.Ratio)), Case.Expected, 1e-8)
            << "ratio " << static_cast<double>(Case.Ratio);
        // The closed form in double agrees to double precision.
        EXPECT_DOUBLE_EQ(static_cast<double>(OttoEfficiency(Case.Ratio)),
                         1 - std::pow(static_cast<double>(Case.Ratio), -2.0 / 3));
    }
}
