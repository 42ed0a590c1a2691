// The units the windows show: the atmosphere is the model's own, and the factors are exact.
#include "analysis/Units.h"

#include "engine/CarbEngine.h"

#include <gtest/gtest.h>

TEST(Units, TheAtmosphereIsTheModelsAndTheFactorsAreExact) {
    const TCarbEngine Engine;
    EXPECT_EQ(Units::ModelAtmosphere, Engine.FAtmPressure);
    EXPECT_EQ(Engine.FAtmPressure * Units::PascalToAtmosphere, 1.0L);
    // The readouts' figures as they were before these constants had one home.
    EXPECT_EQ(Units::PascalToAtmosphere, 1.0L / 101000);
    EXPECT_EQ(0.5L * Units::CubicMetreToLitre, 500);
    EXPECT_EQ(0.25L * Units::SecondToMillisecond, 250);
    EXPECT_EQ(Pi * Units::HalfTurnDegrees / Pi, 180);
}
