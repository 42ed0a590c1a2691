#include "engine/EngineState.h"

#include <cstring>

namespace {

using TRealField = Extended TCarbEngine::*;

// The fields a step and its stroke entries write first, then the others.
constexpr TRealField RealFields[] = {
    &TCarbEngine::FTemperature,
    &TCarbEngine::FTimeStep,
    &TCarbEngine::FAngle,
    &TCarbEngine::FOmega,
    &TCarbEngine::FEfficiency,
    &TCarbEngine::FEnergy,
    &TCarbEngine::FMoles,
    &TCarbEngine::FForce,
    &TCarbEngine::FCycleStartTime,
    &TCarbEngine::FTime,
    &TCarbEngine::FPeriod,
    &TCarbEngine::FBurnEnergy,
    &TCarbEngine::FExhaustEnergy,
    &TCarbEngine::FExhaustTemperature,
    &TCarbEngine::FStepWork,
    // Geometry and settings: written only by other code.
    &TCarbEngine::FClearanceVolume,
    &TCarbEngine::FHeat,
    &TCarbEngine::FAtmPressure,
    &TCarbEngine::FStartVolume,
    &TCarbEngine::FCompression,
    &TCarbEngine::FTotalVolume,
    &TCarbEngine::FClearanceHeight,
    &TCarbEngine::FInertia,
    &TCarbEngine::FPistonArea,
    &TCarbEngine::FRadius,
    &TCarbEngine::FRodLength,
    &TCarbEngine::FFullCharge,
    &TCarbEngine::FAdvance,
    &TCarbEngine::FThrottle,
};
static_assert(std::size(RealFields) == TEngineState::RealCount);

// A byte copy: no x87 load, so a signalling NaN or any other pattern comes back unchanged.
void CopyBits(Extended& To, const Extended& From) noexcept {
    std::memcpy(&To, &From, sizeof(Extended));
}

} // namespace

TEngineState::TEngineState(const TCarbEngine& Engine) noexcept
    : FStroke(Engine.FStroke) {
    // Unrolled, this is a few dozen moves at the start of every step; the loop costs twice that.
#pragma GCC unroll 16
    for (int I = 0; I < StepRealCount; ++I) {
        CopyBits(FReals[I], Engine.*RealFields[I]);
    }
}

void TEngineState::TakeRest(const TCarbEngine& Engine) noexcept {
    if (FHasRest) {
        return;
    }
    for (int I = StepRealCount; I < RealCount; ++I) {
        CopyBits(FReals[I], Engine.*RealFields[I]);
    }
    FBlocked = Engine.FBlocked;
    FHasRest = true;
}

void TEngineState::Restore(TCarbEngine& Engine) const noexcept {
    const int Count = FHasRest ? RealCount : StepRealCount;
    for (int I = 0; I < Count; ++I) {
        CopyBits(Engine.*RealFields[I], FReals[I]);
    }
    Engine.FStroke = FStroke;
    if (FHasRest) {
        Engine.FBlocked = FBlocked;
    }
}
