#include "engine/EngineState.h"

#include <cstdint>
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
    &TCarbEngine::FThrottle,
};
static_assert(std::size(RealFields) == TEngineState::RealCount);

// The ten bytes of the value, as the significand and the sign with exponent: no x87 load, so a
// signalling NaN or any other pattern comes back unchanged, and the two loads match the two
// stores the x87 unit made, so they are forwarded rather than stalled.
void CopyBits(Extended& To, const Extended& From) noexcept {
    auto* Dst = reinterpret_cast<unsigned char*>(&To);
    const auto* Src = reinterpret_cast<const unsigned char*>(&From);
    std::uint64_t Significand;
    std::uint16_t SignExponent;
    std::memcpy(&Significand, Src, 8);
    std::memcpy(&SignExponent, Src + 8, 2);
    std::memcpy(Dst, &Significand, 8);
    std::memcpy(Dst + 8, &SignExponent, 2);
}

} // namespace

TEngineState::TEngineState(const TCarbEngine& Engine) noexcept
    : FStroke(Engine.FStroke)
    , FBlocked(Engine.FBlocked) {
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
