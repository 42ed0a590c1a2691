#pragma once

#include "engine/CarbEngine.h"

#include <array>

// Every field of an engine but its stroke notification, copied bit for bit: what a faulting
// step puts back so that the step leaves no trace.
class TEngineState {
public:
    // The number of real fields of TEngine and TCarbEngine together.
    static constexpr int RealCount = 28;

    explicit TEngineState(const TCarbEngine& Engine) noexcept;
    // Puts every field back; the notification stays as it is.
    void Restore(TCarbEngine& Engine) const noexcept;

private:
    std::array<Extended, RealCount> FReals;
    TStroke FStroke;
    bool FBlocked;
};
