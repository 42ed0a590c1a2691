// FOnStep: told after every completed step, the steps of Start among them, changing no bit.
#include "EngineTestSupport.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Compares the 10 bytes that hold an 80-bit extended value; the rest of its storage is padding
// with no defined content. Unlike ==, this tells +0 from -0.
bool SameBits(Extended A, Extended B) { return std::memcmp(&A, &B, 10) == 0; }

// Counted overrides Process, so its counter gives the number of steps Start takes, against which
// the hook's own count is held.
TEST(EngineStepHookTest, StartTellsOfEveryStepItTakesAndEndsWithTheSameBits) {
    const struct {
        Extended Compression;
        Extended Advance;
        Extended Throttle;
    } Cases[] = {{6, 0, 1}, {3, 0.2L, 0.5L}, {10, 0.9L, 0.1L}, {8, 1, 1}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(static_cast<double>(Case.Compression));
        TRecordingEngine Counted;
        TCarbEngine Hooked;
        long Told = 0;
        Hooked.FOnStep = [&Told](TCarbEngine&) { ++Told; };
        // The cast gives both list elements one pointer type, without which the loop's list type
        // cannot be deduced.
        for (TCarbEngine* Engine : {static_cast<TCarbEngine*>(&Counted), &Hooked}) {
            Engine->SetCompression(Case.Compression);
            Engine->SetAdvance(Case.Advance);
            Engine->FThrottle = Case.Throttle;
        }
        EXPECT_EQ(Hooked.Start(), Counted.Start());
        EXPECT_EQ(Told, Counted.Calls);
        // Keeps the equality above from passing on two zero counts.
        EXPECT_GT(Told, 100);
        for (const auto& [A, B] : {std::pair{Hooked.FEfficiency, Counted.FEfficiency},
                                   {Hooked.FPeriod, Counted.FPeriod},
                                   {Hooked.FTime, Counted.FTime},
                                   {Hooked.FTemperature, Counted.FTemperature},
                                   {Hooked.FOmega, Counted.FOmega}}) {
            EXPECT_TRUE(SameBits(A, B)) << static_cast<double>(A) << " " << static_cast<double>(B);
        }
    }
}

TEST(EngineStepHookTest, TheHookSeesTheCompletedStepAfterItsStrokeNotice) {
    TCarbEngine Engine;
    std::vector<std::string> Log;
    Engine.SetOnStroke(
        [&Log](TCarbEngine& Sender) { Log.push_back("stroke " + std::to_string(Sender.FStroke)); });
    // The clock starts at 0, so -1 cannot match it if the hook never runs.
    Extended TimeSeen = -1;
    Engine.FOnStep = [&](TCarbEngine& Sender) {
        Log.push_back("step");
        TimeSeen = Sender.FTime;
    };
    Engine.SetStroke(stIntake);
    EXPECT_EQ(Log, std::vector<std::string>{"stroke 1"}) << "entering a stroke is no step";
    Log.clear();
    // StepUntil returns right after the call that entered compression, so the last two log entries
    // belong to that one step: first the stroke notice, then the hook, with FTime already
    // advanced.
    ASSERT_TRUE(StepUntil(Engine, stCompression));
    EXPECT_EQ(TimeSeen, Engine.FTime);
    ASSERT_GE(Log.size(), 2u);
    EXPECT_EQ(Log[Log.size() - 2], "stroke 2");
    EXPECT_EQ(Log.back(), "step");
}

TEST(EngineStepHookTest, ARefusedStepIsNotTold) {
    TCarbEngine Engine;
    Engine.Start();
    long Told = 0;
    // Set only after Start, whose own steps would otherwise be counted; Process throws from then
    // on.
    Engine.FOnStep = [&Told](TCarbEngine&) { ++Told; };
    EXPECT_THROW(Engine.Process(TCarbEngine::StepLength), ECarbException);
    EXPECT_EQ(Told, 0);
}

} // namespace
