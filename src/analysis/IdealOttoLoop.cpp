/*
 * Builds the ideal Otto loop to set against a recorded cycle and traces it as points for a curve.
 * IdealOttoLoopOf takes the inputs from the cycle's marks and balance, IdealOttoLoop works out the
 * four corners, and Outline needs those corners and Gamma already filled in.
 */
#include "analysis/IdealOttoLoop.h"

#include "analysis/EnergyBalance.h"
#include "analysis/IdealCycle.h"
#include "runtime/FloatFaults.h"

#include <cmath>

namespace {

constexpr Extended GasConstant = 8.31L;

} // namespace

TIdealOttoLoop IdealOttoLoop(Extended Ratio, Extended MaxVolume, Extended Moles,
                             Extended StartTemperature, Extended Heat, TGas Gas) {
    TIdealOttoLoop Loop;
    FloatGuarded([&] {
        const Extended HeatCapacity = GasFactor(Gas) * Moles * GasConstant; // at constant volume
        Loop.Gamma = GasGamma(Gas);
        // Ratio 8 with gamma 5/3 gives a factor of 4: 300 K becomes 1200 K, heat worth 800 K makes
        // it 2000 K, and expansion brings it down to 500 K.
        const Extended Warming = std::pow(Ratio, Loop.Gamma - 1); // T V^(gamma-1) = const
        Loop.MaxVolume = MaxVolume;
        Loop.MinVolume = MaxVolume / Ratio;
        Loop.Temperature[0] = StartTemperature;
        Loop.Temperature[1] = StartTemperature * Warming;
        Loop.Temperature[2] = Loop.Temperature[1] + Heat / HeatCapacity;
        Loop.Temperature[3] = Loop.Temperature[2] / Warming;
        for (int I = 0; I < 4; ++I) {
            const Extended Volume = (I == 1 || I == 2) ? Loop.MinVolume : Loop.MaxVolume;
            Loop.Pressure[I] = Moles * GasConstant * Loop.Temperature[I] / Volume;
        }
        Loop.Efficiency = OttoEfficiency(Ratio, Gas);
        Loop.Work = Heat * Loop.Efficiency;
    });
    return Loop;
}

std::vector<TPvPoint> TIdealOttoLoop::Outline(int Points) const {
    std::vector<TPvPoint> Result;
    // Each adiabat needs both its ends, and one point would make the divisor Points - 1 zero.
    if (Points < 2) {
        Points = 2;
    }
    Result.reserve(2 * static_cast<std::size_t>(Points) + 1);
    FloatGuarded([&] {
        // P V^gamma is constant along each adiabat.
        auto Adiabat = [&](Extended FromVolume, Extended ToVolume, Extended FromPressure) {
            const Extended Step = std::log(ToVolume / FromVolume) / (Points - 1);
            for (int I = 0; I < Points; ++I) {
                const Extended Volume = FromVolume * std::exp(Step * I);
                Result.push_back({Volume, FromPressure * std::pow(FromVolume / Volume, Gamma)});
            }
        };
        Adiabat(MaxVolume, MinVolume, Pressure[0]);
        Adiabat(MinVolume, MaxVolume, Pressure[2]);
        // Drops from corner 4 back to corner 1; the heating leg needs no extra point, as it joins
        // the end of one adiabat to the start of the next.
        Result.push_back({MaxVolume, Pressure[0]});
    });
    return Result;
}

bool IdealOttoLoopOf(const TCycleRecord& Cycle, TIdealOttoLoop& Loop) {
    const TEnergyBalance Balance = EnergyBalance(Cycle);
    // Loop is left untouched on failure.
    if (!Balance.Complete || !Balance.HasHeat || Cycle.Marks.Moles <= 0) {
        return false;
    }
    const TCycleMarks& Marks = Cycle.Marks;
    Loop = IdealOttoLoop(Marks.Ratio, Marks.MaxVolume, Marks.Moles, Marks.CompressionTemperature,
                         Balance.HeatAdded, Cycle.Marks.Options.Gas);
    return true;
}
