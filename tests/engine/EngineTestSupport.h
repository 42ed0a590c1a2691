#pragma once

#include "engine/CarbEngine.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

// Equal up to a few units in the last place of the extended significand.
inline ::testing::AssertionResult ExtendedNear(Extended Actual, Extended Expected, int Ulps = 8) {
    const Extended Scale = std::max(std::fabs(Actual), std::fabs(Expected));
    if (std::fabs(Actual - Expected) <= Ulps * LDBL_EPSILON * Scale) {
        return ::testing::AssertionSuccess();
    }
    char Text[160];
    std::snprintf(Text, sizeof Text, "%.21Lg differs from %.21Lg", Actual, Expected);
    return ::testing::AssertionFailure() << Text;
}

// Counts Process calls and records which call each notification came from.
class TRecordingEngine : public TCarbEngine {
public:
    struct TNotice {
        long Call; // 0: outside any Process call
        TStroke Stroke;
        Extended Angle; // as the handler saw them
        Extended Time;
    };
    long Calls = 0;
    bool InProcess = false;
    std::vector<TNotice> Notices;

    TRecordingEngine() {
        SetOnStroke([this](TCarbEngine& Sender) {
            Notices.push_back({InProcess ? Calls : 0, Sender.FStroke, Sender.FAngle, Sender.FTime});
        });
    }
    bool Process(Extended Dt) override {
        ++Calls;
        InProcess = true;
        const bool Result = TCarbEngine::Process(Dt);
        InProcess = false;
        return Result;
    }
    // The call in which Stroke was first entered, or -1.
    long CallOf(TStroke Stroke) const {
        for (const auto& Notice : Notices) {
            if (Notice.Stroke == Stroke) {
                return Notice.Call;
            }
        }
        return -1;
    }
};

// Steps until the engine enters Stroke (at most Limit calls); returns false if it did not.
inline bool StepUntil(TCarbEngine& Engine, TStroke Stroke, int Limit = 5000) {
    for (int I = 0; I < Limit; ++I) {
        Engine.Process(TCarbEngine::StepLength);
        if (Engine.FStroke == Stroke) {
            return true;
        }
    }
    return false;
}
