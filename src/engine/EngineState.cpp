#include "engine/EngineState.h"

#include <cstring>

namespace {

using TRealField = Extended TCarbEngine::*;

constexpr TRealField RealFields[] = {
    &TCarbEngine::FClearanceVolume, &TCarbEngine::FHeat,
    &TCarbEngine::FAtmPressure,     &TCarbEngine::FStartVolume,
    &TCarbEngine::FTemperature,     &TCarbEngine::FTimeStep,
    &TCarbEngine::FCompression,     &TCarbEngine::FTotalVolume,
    &TCarbEngine::FClearanceHeight, &TCarbEngine::FAngle,
    &TCarbEngine::FOmega,           &TCarbEngine::FInertia,
    &TCarbEngine::FEfficiency,      &TCarbEngine::FPistonArea,
    &TCarbEngine::FEnergy,          &TCarbEngine::FMoles,
    &TCarbEngine::FRadius,          &TCarbEngine::FRodLength,
    &TCarbEngine::FForce,           &TCarbEngine::FFullCharge,
    &TCarbEngine::FCycleStartTime,  &TCarbEngine::FTime,
    &TCarbEngine::FPeriod,          &TCarbEngine::FAdvance,
    &TCarbEngine::FBurnEnergy,      &TCarbEngine::FExhaustEnergy,
    &TCarbEngine::FThrottle,       &TCarbEngine::FStepWork,
};
static_assert(std::size(RealFields) == TEngineState::RealCount);

// A byte copy: no x87 load, so a signalling NaN or any other pattern comes back unchanged.
void CopyBits(Extended& To, const Extended& From) noexcept {
    std::memcpy(&To, &From, sizeof(Extended));
}

} // namespace

TEngineState::TEngineState(const TCarbEngine& Engine) noexcept
    : FStroke(Engine.FStroke)
    , FBlocked(Engine.FBlocked) {
    // Unrolled, this is a few dozen moves at the start of every step; the loop costs twice that.
#pragma GCC unroll 32
    for (int I = 0; I < RealCount; ++I) {
        CopyBits(FReals[I], Engine.*RealFields[I]);
    }
}

void TEngineState::Restore(TCarbEngine& Engine) const noexcept {
    for (int I = 0; I < RealCount; ++I) {
        CopyBits(Engine.*RealFields[I], FReals[I]);
    }
    Engine.FStroke = FStroke;
    Engine.FBlocked = FBlocked;
}
