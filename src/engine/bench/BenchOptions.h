#pragma once

// The test bench model's parts: each its own switch, on by default, so that a class can switch
// one loss on at a time from the ideal engine; and the bench's two settings, the speed the
// dynamometer holds and the burn's duration. The sources of every constant are in BenchModel.h.

#include <array>
#include <optional>
#include <string>

struct TBenchOptions {
    // The charge burns along Wiebe's function over BurnDuration from the spark, instead of at
    // once at the spark.
    bool WiebeBurn = true;
    // Heat flows to the walls by Woschni's correlation.
    bool WallHeat = true;
    // «Г» sets the intake pressure (T x 1 atm) with the exhaust at 1.05 atm, instead of scaling
    // the fuel of a charge taken and pushed out at 1 atm.
    bool Throttle = true;
    // The specific heats follow the temperature (NASA polynomials of the unburned mixture and
    // the burned gas), instead of the air-standard cp = 3.5 R.
    bool RealGas = true;
    // The charge is the volumetric efficiency's share of the displacement plus the residual gas
    // left at top dead centre, instead of the whole cylinder of fresh charge.
    bool Residual = true;
    // Only the combustion efficiency's share of the fuel's heat is released.
    bool CombustionLoss = true;
    // A friction mean effective pressure by Chen and Flynn's law takes its work off the brake.
    bool Friction = true;

    double Rpm = 3000;        // the dynamometer's speed (1000..6000)
    double BurnDuration = 50; // the burn's duration in crank degrees (30..70)

    friend bool operator==(const TBenchOptions&, const TBenchOptions&) = default;
};

inline constexpr double BenchMinRpm = 1000, BenchMaxRpm = 6000;
inline constexpr double BenchMinBurn = 30, BenchMaxBurn = 70;

// One part's switch: its word in the command line (--NAME on|off) and the model text, its
// field, and what it does, for the usage text.
struct TBenchSwitch {
    const char* Name;
    bool TBenchOptions::*Field;
    const char* Meaning;
};
inline constexpr std::array<TBenchSwitch, 7> BenchSwitches{{
    {"wiebe-burn", &TBenchOptions::WiebeBurn, "the burn along Wiebe's function (off: at once)"},
    {"wall-heat", &TBenchOptions::WallHeat, "heat to the walls by Woschni's correlation"},
    {"intake-throttle", &TBenchOptions::Throttle, "the intake pressure (off: T scales the fuel)"},
    {"real-gas", &TBenchOptions::RealGas, "specific heats of the NASA polynomials (off: 3.5 R)"},
    {"residual-gas", &TBenchOptions::Residual, "volumetric efficiency, residual gas"},
    {"combustion-loss", &TBenchOptions::CombustionLoss, "combustion efficiency below one"},
    {"friction", &TBenchOptions::Friction, "friction by Chen and Flynn's law"},
}};

// The bench options with every part off: the ideal engine a class starts from.
TBenchOptions BenchWithoutParts(double Rpm = 3000, double BurnDuration = 50);

// "bench" with every part on, "bench-" plus the parts that are off otherwise
// ("bench-friction+wall-heat"), for the journal's model column.
std::string BenchModelName(const TBenchOptions& Options);
// The part named Name, if any.
std::optional<TBenchSwitch> FindBenchSwitch(const std::string& Name);
