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

// The ideal cycle whose heat is added at the spark is the Otto cycle of the ratio left to
// compress once the spark has come: at ratio 6 and 10 %, 30 %, 60 % advance, 4, 2.4 and 1.5.
TEST(IdealCycleTest, HeatAddedAtTheSparkIsAnOttoCycleOfTheRatioBeforeTheSpark) {
    struct {
        Extended Advance;
        Extended Ratio;    // V_max / V_s
        double Efficiency; // per cent, monatomic gas
    } const Cases[] = {{0.1L, 4, 60.31}, {0.3L, 2.4L, 44.21}, {0.6L, 1.5L, 23.69}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(static_cast<double>(Case.Advance));
        EXPECT_NEAR(static_cast<double>(SparkCompressionRatio(6, Case.Advance)),
                    static_cast<double>(Case.Ratio), 1e-15);
        EXPECT_NEAR(static_cast<double>(SparkIdealEfficiency(6, Case.Advance) * 100),
                    Case.Efficiency, 0.005);
        EXPECT_EQ(SparkIdealEfficiency(6, Case.Advance, TGas::Air),
                  OttoEfficiency(SparkCompressionRatio(6, Case.Advance), TGas::Air));
    }
    // No advance: the Otto cycle at the engine's ratio; the spark at bottom dead centre: none.
    for (const Extended Ratio : {3.0L, 6.0L, 8.5L, 10.0L}) {
        EXPECT_EQ(SparkIdealEfficiency(Ratio, 0), OttoEfficiency(Ratio));
        EXPECT_EQ(SparkCompressionRatio(Ratio, 1), 1);
        EXPECT_EQ(SparkIdealEfficiency(Ratio, 1), 0);
    }
}
