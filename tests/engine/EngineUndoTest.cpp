// A fault puts back every field, also those the step itself never writes and which the undo
// record copies only once a stroke notification may write them.
#include "EngineTestSupport.h"

#include "runtime/FloatFaults.h"

#include <cstring>
#include <limits>
#include <string>

namespace {

using TField = Extended TCarbEngine::*;

// Serves both the image in Bits and the handler's overwriting. A new Extended field must be added
// here, or the test neither disturbs it nor notices its loss.
constexpr TField Fields[] = {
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
    &TCarbEngine::FThrottle,        &TCarbEngine::FStepWork,
};

// An image of 28 fields at 10 bytes each, leaving out the padding, which could differ between
// equal values. Two more bytes hold the stroke and the blocked flag, which are not Extended and so
// cannot stand in the table.
std::string Bits(const TCarbEngine& E) {
    std::string Result;
    for (const TField Field : Fields) {
        Result.append(reinterpret_cast<const char*>(&(E.*Field)), 10);
    }
    Result += static_cast<char>(E.FStroke);
    Result += E.FBlocked ? 'b' : '-';
    return Result;
}

// The handler writes every field, then faults; the step in which it ran leaves no trace, and the
// engine steps on exactly as a twin that never met the handler.
TEST(EngineUndo, AFaultAfterTheHandlersWritesPutsEveryFieldBack) {
    for (const TEngineOptions Options :
         {TEngineOptions{}, TEngineOptions{TModel::Refined, TGas::Air}}) {
        for (const TStroke Entered : {stCompression, stPower, stExhaust, stIntake}) {
            // The strokes are numbered in cycle order, so the one before is one less, except that
            // intake follows exhaust.
            const TStroke Preceding = Entered == stIntake ? stExhaust : TStroke(Entered - 1);
            TCarbEngine E(Options), Twin(Options);
            E.SetStroke(stIntake);
            Twin.SetStroke(stIntake);
            bool Fired = false;
            E.SetOnStroke([&](TCarbEngine& S) {
                if (S.FStroke != Entered || S.FTime == 0) {
                    return;
                }
                Fired = true;
                for (const TField Field : Fields) {
                    S.*Field = 42;
                }
                S.FBlocked = true;
                // Infinity minus infinity is an invalid operation. The volatile keeps it from
                // being worked out at compile time, so it faults here, after the writes.
                volatile Extended Infinite = std::numeric_limits<Extended>::infinity();
                Materialize(Infinite - Infinite);
            });
            for (int Call = 0; Call < 5000 && !Fired; ++Call) {
                const std::string Before = Bits(E);
                ASSERT_EQ(Before, Bits(Twin)) << Call;
                // Only a step from the preceding stroke can enter the awaited one, so elsewhere
                // both engines simply step together.
                if (E.FStroke != Preceding) {
                    E.Process(TCarbEngine::StepLength);
                    Twin.Process(TCarbEngine::StepLength);
                    continue;
                }
                try {
                    E.Process(TCarbEngine::StepLength);
                } catch (const EInvalidOp&) {
                    // Confirms that the fault came from the handler and not from the step's own
                    // arithmetic.
                    EXPECT_TRUE(Fired);
                    EXPECT_EQ(Bits(E), Before) << static_cast<int>(Entered);
                    // Leaves before the twin steps: the undone step does not count, and both
                    // engines stand at the same point.
                    break;
                }
                Twin.Process(TCarbEngine::StepLength);
            }
            ASSERT_TRUE(Fired) << static_cast<int>(Entered);
            // The retried step enters the same stroke again and would fault again with the handler
            // in place.
            E.SetOnStroke(nullptr);
            // Running on shows that nothing left behind by the fault alters later steps, the
            // repeated stroke entry among them.
            for (int Call = 0; Call < 300; ++Call) {
                E.Process(TCarbEngine::StepLength);
                Twin.Process(TCarbEngine::StepLength);
                ASSERT_EQ(Bits(E), Bits(Twin)) << Call;
            }
        }
    }
}

} // namespace
