// The session on the test bench: it steps the bench's engine by crank angle in place of the
// other models' engine, tells the observers of the bench's strokes and cycles, gives it the
// bars' settings, and leaves it for a fresh engine of the other models.
#include "session/Simulation.h"

#include "session/EngineObserver.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Records the order of events in Log. Bench steps are only counted, as one entry for each would
// bury the strokes and cycles.
struct TBenchEvents : TEngineObserver {
    std::vector<std::string> Log;
    int Steps = 0;
    void EngineStepped(const TCarbEngine&) override { Log.push_back("engine stepped"); }
    void EngineReplaced(const TCarbEngine&) override { Log.push_back("engine replaced"); }
    void BenchStepped(const TBenchEngine&) override { ++Steps; }
    void BenchStrokeEntered(const TBenchEngine& Bench) override {
        Log.push_back("stroke " + std::to_string(Bench.Stroke()));
    }
    void BenchCycleCompleted(const TBenchEngine& Bench) override {
        Log.push_back("cycle " + std::to_string(Bench.CompletedCycles()));
    }
    void BenchReplaced(const TBenchEngine&) override { Log.push_back("bench replaced"); }
    void BenchLeft() override { Log.push_back("bench left"); }
};

TEST(SimulationBenchTest, TheSessionStepsTheBenchAndTellsOfItsStrokesAndCycles) {
    TSimulation Session;
    TBenchEvents Events;
    Session.AddObserver(&Events);
    Session.EnterFirstIntake();
    EXPECT_TRUE(Session.ChooseBench(TBenchOptions{}));
    // The same options again are no change, so the answer is false.
    EXPECT_FALSE(Session.ChooseBench(TBenchOptions{}));
    Session.Reset();
    ASSERT_NE(Session.Bench(), nullptr);
    EXPECT_EQ(Events.Log, (std::vector<std::string>{"bench replaced", "stroke 1"}));
    Events.Log.clear();
    // Kept to show that the other models' engine stands still while Step drives the bench.
    const Extended EngineTime = Session.FEngine->FTime;
    for (int I = 0; I < BenchModel::StepsPerCycle; ++I) {
        Session.Step(TCarbEngine::StepLength);
    }
    EXPECT_EQ(Session.FEngine->FTime, EngineTime);
    EXPECT_EQ(Events.Steps, BenchModel::StepsPerCycle);
    // The step that ends the cycle reports the completed cycle before it reports stroke 1 of the
    // next one.
    EXPECT_EQ(Events.Log, (std::vector<std::string>{"stroke 2", "stroke 3", "stroke 4", "cycle 1",
                                                    "stroke 1"}));
    // The same cycle as a bench engine of its own.
    TBenchEngine Alone({}, Session.BenchSettings());
    Alone.RunCycle();
    // Exact equality: stepping through the session must give the same work as RunCycle on a
    // separate engine with the same settings.
    EXPECT_EQ(Session.Bench()->LastCycle().BrakeWork, Alone.LastCycle().BrakeWork);
    // Events is declared after Session and is destroyed first, so it has to be taken off the list
    // before the test ends.
    Session.RemoveObserver(&Events);
}

TEST(SimulationBenchTest, TheBarsAndTheRatioAreTheBenchsSettings) {
    // Expected lists compression, advance and throttle in that order. The advance bar runs from 0
    // to 1 and is scaled by 60, so 0.5 gives 30. A throttle of 0.4 passes unchanged, while 0.1 is
    // raised to 0.3.
    const struct {
        Extended Advance, Throttle, Ratio;
        TBenchSettings Expected;
    } Cases[] = {
        {0, 1, 8, {8, 0, 1}},
        {0.5L, 0.4L, 6, {6, 30, 0.4}},
        {1, 0.1L, 10, {10, 60, 0.3}},
    };
    for (const auto& Case : Cases) {
        TSimulation Session;
        Session.ChooseBench(TBenchOptions{});
        Session.Reset();
        // The bars move after the Reset, so the values must reach the existing bench without
        // another Reset or a step.
        Session.SetAdvance(Case.Advance);
        Session.SetThrottle(Case.Throttle);
        Session.ChooseCompression(Case.Ratio);
        EXPECT_DOUBLE_EQ(Session.Bench()->Settings().Advance, Case.Expected.Advance);
        EXPECT_DOUBLE_EQ(Session.Bench()->Settings().Throttle, Case.Expected.Throttle);
        EXPECT_DOUBLE_EQ(Session.Bench()->Settings().Compression, Case.Expected.Compression);
    }
}

TEST(SimulationBenchTest, LeavingTheBenchTellsTheObserversAndTheResetMakesAnEngine) {
    TSimulation Session;
    TBenchEvents Events;
    Session.AddObserver(&Events);
    Session.ChooseBench(TBenchOptions{.Rpm = 2000});
    Session.Reset();
    Events.Log.clear();
    // An empty choice leaves the bench. Bench() is null at once, before any Reset.
    EXPECT_TRUE(Session.ChooseBench(std::nullopt));
    EXPECT_EQ(Session.Bench(), nullptr);
    EXPECT_EQ(Session.BenchOptions().Rpm, 2000); // kept for the next choice
    Session.Reset();
    // The same call that stepped the bench now steps the fresh engine, as the last log entry
    // shows.
    Session.Step(TCarbEngine::StepLength);
    EXPECT_EQ(Events.Log,
              (std::vector<std::string>{"bench left", "engine replaced", "engine stepped"}));
    Session.RemoveObserver(&Events);
}

} // namespace
