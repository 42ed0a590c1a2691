/*
 * Checks TEngine's cylinder arithmetic, and its own Process and Start, against numbers worked out
 * by hand. The tests write FAngle directly and read back piston position, volume and pressure, so
 * no stepping is needed to reach a crank angle. Setters are checked both for what they recompute
 * and for what they must leave alone.
 */
#include "EngineTestSupport.h"

namespace {

// Energy is 1.5 n R T, about 33.39 for 1/112 mol at 300 K.
const Extended FreshEnergy = (1.0L / 112) * 1.5L * 8.31L * 300;

TEST(EngineGeometryTest_Construction, HasTheConstructionValues) {
    TEngine Engine;
    EXPECT_TRUE(ExtendedNear(Engine.FClearanceHeight, 0.02L));
    EXPECT_TRUE(ExtendedNear(Engine.FPistonArea, 0.0125L));
    EXPECT_TRUE(ExtendedNear(Engine.FClearanceVolume, 0.00025L));
    EXPECT_EQ(Engine.FStartVolume, Engine.FClearanceVolume);
    EXPECT_TRUE(ExtendedNear(Engine.FEnergy, FreshEnergy));
    EXPECT_EQ(Engine.FMoles, 1.0L / 112);
    EXPECT_EQ(Engine.FHeat, 0);
    EXPECT_EQ(Engine.FAtmPressure, 101000);
    EXPECT_EQ(Engine.FCompression, 6);
    EXPECT_EQ(Engine.FTemperature, 300);
    EXPECT_EQ(Engine.FAngle, 0);
    EXPECT_EQ(Engine.FOmega, 0);
    EXPECT_EQ(Engine.FInertia, 0);
    EXPECT_EQ(Engine.FTimeStep, 0);
    EXPECT_EQ(Engine.FEfficiency, 0);
    EXPECT_TRUE(ExtendedNear(Engine.FPistonArea * (2 * Engine.FRadius + Engine.FClearanceHeight),
                             Engine.FTotalVolume));
}

// Piston is 1 at the top of the stroke, where the volume is smallest, and 0 at the bottom.
struct TAngleCase {
    Extended Angle;
    Extended Piston;
    Extended Volume;
};

TEST(TEngineGeometry, PistonVolumeAndPressureAtTheDeadCentres) {
    const TAngleCase Cases[] = {{0, 1, 0.00025L}, {Pi, 0, 0.0015L}};
    for (const auto& Case : Cases) {
        // Whole turns, backwards ones included, must not change the result, so FAngle need not be
        // wrapped first.
        for (int Turns : {0, 1, 2, 5, -3}) {
            TEngine Engine;
            Engine.FAngle = Case.Angle + Turns * TwoPi;
            // The tolerance is absolute here because one expected position is 0, where a relative
            // one would allow no error.
            EXPECT_NEAR(static_cast<double>(Engine.GetPistonPos()),
                        static_cast<double>(Case.Piston), 1e-15);
            EXPECT_NEAR(static_cast<double>(Engine.GetVolume() / Case.Volume), 1.0, 1e-15);
            EXPECT_NEAR(static_cast<double>(Engine.GetPressure() /
                                            ((1.0L / 112) * 8.31L * 300 / Case.Volume)),
                        1.0, 1e-15);
        }
    }
}

TEST(TEngineGeometry, PistonPositionStaysInsideTheStroke) {
    TEngine Engine;
    for (int I = 0; I <= 1000; ++I) {
        // 1001 angles cover two full turns, both ends included.
        Engine.FAngle = I * (FourPi / 1000);
        const Extended P = Engine.GetPistonPos();
        EXPECT_GE(P, -1e-15L);
        EXPECT_LE(P, 1 + 1e-15L);
    }
}

// With the stroke kept at 0.1, ratio 3 needs a clearance height of 0.1 / (3 - 1) = 0.05. The
// volumes are then 0.0125 * 0.05 = 0.000625 and 0.0125 * 0.15 = 0.001875.
TEST(TEngineGeometry, SetCompressionKeepsBoreAndStroke) {
    TEngine Engine;
    Engine.SetCompression(3);
    EXPECT_TRUE(ExtendedNear(Engine.FClearanceHeight, 0.05L));
    EXPECT_TRUE(ExtendedNear(Engine.FClearanceVolume, 0.0005L));
    EXPECT_TRUE(ExtendedNear(Engine.FPistonArea, 0.0125L));
    EXPECT_TRUE(ExtendedNear(Engine.FStartVolume, 0.00025L));
    Engine.FAngle = 0;
    const Extended Smallest = Engine.GetVolume();
    Engine.FAngle = Pi;
    const Extended Largest = Engine.GetVolume();
    EXPECT_TRUE(ExtendedNear(Smallest, 0.000625L, 64));
    EXPECT_TRUE(ExtendedNear(Largest, 0.001875L, 64));
    EXPECT_TRUE(ExtendedNear(Largest / Smallest, 3, 64));
}

// The total volume and the ratio of 6 hold while the bore adapts: the height becomes 0.07 / 5 =
// 0.014 and the area 0.0015 / 0.084 = 1/56.
TEST(TEngineGeometry, SetRadiusRecomputesTheGeometry) {
    TEngine Engine;
    Engine.SetRadius(0.035L);
    EXPECT_TRUE(ExtendedNear(Engine.FClearanceHeight, 0.014L));
    EXPECT_TRUE(ExtendedNear(Engine.FPistonArea, 1.0L / 56));
    EXPECT_TRUE(ExtendedNear(Engine.FClearanceVolume, 0.00025L));
    EXPECT_EQ(Engine.FStartVolume, Engine.FClearanceVolume);
    Engine.FAngle = Pi;
    EXPECT_TRUE(ExtendedNear(Engine.GetVolume(), 0.0015L, 64));
}

// Pressure follows FTemperature, not FEnergy, and SetTemperature does not bring the energy into
// line.
TEST(TEngineGeometry, TemperatureScalesPressureOnly) {
    TEngine Engine;
    const Extended Pressure = Engine.GetPressure();
    const Extended Energy = Engine.FEnergy;
    Engine.SetTemperature(600);
    EXPECT_TRUE(ExtendedNear(Engine.GetPressure(), 2 * Pressure));
    EXPECT_EQ(Engine.FEnergy, Energy);
}

TEST(EngineGeometryTest_Virtuals, ProcessChangesNothingAndStartResets) {
    TEngine Engine;
    Engine.FAngle = 3;
    Engine.FOmega = 7;
    EXPECT_TRUE(Engine.Process(0.5L));
    EXPECT_EQ(Engine.FTimeStep, 0);
    EXPECT_EQ(Engine.FAngle, 3);
    Engine.SetTemperature(900);
    Engine.FMoles = 0.5L;
    EXPECT_FALSE(Engine.Start());
    EXPECT_EQ(Engine.FTemperature, 300);
    // Start recomputes the energy from the current FMoles, not the construction amount. The
    // grouping matters because the comparison is exact and regrouping could round differently.
    EXPECT_EQ(Engine.FEnergy, ((0.5L * 1.5L) * 8.31L) * 300);
    EXPECT_EQ(Engine.FAngle, 0);
    EXPECT_EQ(Engine.FOmega, 7);
    EXPECT_EQ(Engine.FMoles, 0.5L);
}

} // namespace
