// The benchmark's straightforward step computes the engine's own bits: the speed comparison of
// the two is between the same work, and the engine's reuse of values changes no result.
#include "PlainEngine.h"

#include "EngineTestSupport.h"

#include <cstring>

namespace {

// The first 10 bytes are compared, so padding behind them in a wider Extended cannot cause a false
// mismatch. Unlike ==, this tells 0 from -0 and accepts two NaNs that have the same bits.
bool SameBits(Extended A, Extended B) { return std::memcmp(&A, &B, 10) == 0; }

TEST(PlainEngine, StepsBitForBitWithTheEngine) {
    const struct {
        Extended Compression, Advance, Throttle;
        // The call before which both engines are forced into the power stroke, provided they are
        // still compressing. Calls count from 1, so 0 means it does not happen.
        long Detonate;
    } Cases[] = {
        {6, 0, 1, 0}, {3, 0.3L, 0.1L, 0}, {10, 1, 1, 0}, {8, 0.05L, 0.5L, 350}, {6, 0, 0.1L, 0}};
    for (const auto& Case : Cases) {
        TCarbEngine Engine;
        Engine.SetCompression(Case.Compression);
        Engine.SetAdvance(Case.Advance);
        Engine.FThrottle = Case.Throttle;
        // Built only after compression, advance and throttle are set: no setter is called on
        // Plain, so Engine is where it has to get them from.
        TPlainEngine Plain(Engine);
        int Notices = 0, PlainNotices = 0;
        Engine.SetOnStroke([&](TCarbEngine&) { ++Notices; });
        Plain.FOnStroke = [&](TPlainEngine&) { ++PlainNotices; };
        // The counters are attached first, so a notice raised by this first stroke change is
        // counted for both engines.
        Engine.SetStroke(stIntake);
        Plain.SetStroke(stIntake);
        for (long Call = 1; Call <= 3500; ++Call) {
            // Asking Engine alone is enough, because the previous call asserted that both strokes
            // are equal.
            if (Call == Case.Detonate && Engine.FStroke == stCompression) {
                Engine.SetStroke(stPower);
                Plain.SetStroke(stPower);
            }
            Engine.Process(TCarbEngine::StepLength);
            Plain.Process(TCarbEngine::StepLength);
            ASSERT_EQ(Engine.FStroke, Plain.FStroke) << Call;
            ASSERT_EQ(Notices, PlainNotices) << Call;
            // The first element spells out std::pair to fix the list's element type; the braced
            // ones after it could not be deduced on their own.
            for (const auto& [A, B] : {std::pair{Engine.FAngle, Plain.FAngle},
                                       {Engine.FOmega, Plain.FOmega},
                                       {Engine.FEnergy, Plain.FEnergy},
                                       {Engine.FMoles, Plain.FMoles},
                                       {Engine.FTemperature, Plain.FTemperature},
                                       {Engine.FForce, Plain.FForce},
                                       {Engine.FTime, Plain.FTime},
                                       {Engine.FPeriod, Plain.FPeriod},
                                       {Engine.FEfficiency, Plain.FEfficiency}}) {
                // A fatal check, so the call reported is the first one where the two diverge and
                // not a later consequence.
                ASSERT_TRUE(SameBits(A, B)) << "call " << Call;
            }
        }
    }
}

} // namespace
