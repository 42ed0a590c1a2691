#pragma once

#include "engine/CarbEngine.h"

#include <array>

// Every field of an engine but its stroke notification, copied bit for bit: what a faulting
// step puts back so that the step leaves no trace. The fields a step and its stroke entries
// write are copied at once; the others (geometry, settings, FBlocked) only before a stroke
// notification, the one way a step lets other code write them.
class TEngineState {
public:
    // The number of real fields of TEngine and TCarbEngine together, and of those a step writes.
    static constexpr int RealCount = 29;
    static constexpr int StepRealCount = 15;

    explicit TEngineState(const TCarbEngine& Engine) noexcept;
    // Copies the fields a step leaves alone, once; call it before any other code may run.
    void TakeRest(const TCarbEngine& Engine) noexcept;
    // Puts every field back; the notification stays as it is.
    void Restore(TCarbEngine& Engine) const noexcept;

private:
    std::array<Extended, RealCount> FReals;
    TStroke FStroke;
    bool FBlocked = false;
    bool FHasRest = false;
};
