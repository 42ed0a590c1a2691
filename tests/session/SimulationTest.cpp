// The session without a window: the order in which it tells of the engine, what a reset builds,
// and when a new compression ratio takes effect.
#include "session/Simulation.h"

#include "session/EngineObserver.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using TLog = std::vector<std::string>;

// Writes every event into a log shared with the other observers and the window's reactions.
class TLoggingObserver : public TEngineObserver {
public:
    TLoggingObserver(std::string Name, TLog& Log)
        : FName(std::move(Name))
        , FLog(Log) {}
    void EngineStepped(const TCarbEngine&) override { FLog.push_back(FName + " stepped"); }
    void EngineStrokeEntered(const TCarbEngine& Engine) override {
        FLog.push_back(FName + " entered " + std::to_string(Engine.FStroke));
    }
    void EngineStrokeSettled(const TCarbEngine& Engine) override {
        FLog.push_back(FName + " settled " + std::to_string(Engine.FStroke));
    }
    void EngineReplaced(const TCarbEngine&) override { FLog.push_back(FName + " replaced"); }
    void EngineOptionsChanged(const TEngineOptions& Options) override {
        FLog.push_back(FName + " options " + ModelName(Options) + ' ' + GasName(Options.Gas));
    }

private:
    std::string FName;
    TLog& FLog;
};

// Steps until the engine enters Stroke (again, when it stands in it now).
void StepUntil(TSimulation& Session, TStroke Stroke) {
    const TStroke Before = Session.FEngine->FStroke;
    bool Left = false;
    for (int Steps = 0; !(Left && Session.FEngine->FStroke == Stroke); ++Steps) {
        if (Steps > 100000) {
            ADD_FAILURE() << "no entry into stroke " << Stroke;
            return;
        }
        Session.Step(TCarbEngine::StepLength);
        Left = Left || Session.FEngine->FStroke != Before;
    }
}

class SimulationTest : public ::testing::Test {
protected:
    TSimulation Session;
    TLog Log;
    TLoggingObserver A{"A", Log};
    TLoggingObserver B{"B", Log};

    void SetUp() override {
        Session.OnStroke = [this](TCarbEngine& Sender) {
            Log.push_back("window " + std::to_string(Sender.FStroke));
        };
        Session.OnFresh = [this] { Log.push_back("fresh"); };
        Session.OnCompressionTaken = [this] {
            Log.push_back("ratio " +
                          std::to_string(static_cast<double>(Session.FEngine->FCompression)));
        };
        Session.AddObserver(&A);
        Session.AddObserver(&B);
    }
};

TEST_F(SimulationTest, EveryEventReachesTheWindowFirstThenEachObserverInTurn) {
    const std::string Intake = std::to_string(stIntake);
    const std::string Compression = std::to_string(stCompression);
    Session.EnterFirstIntake();
    EXPECT_EQ(Log, (TLog{"window " + Intake, "A entered " + Intake, "B entered " + Intake,
                         "A settled " + Intake, "B settled " + Intake}));

    Log.clear();
    Session.Step(TCarbEngine::StepLength);
    EXPECT_EQ(Log, (TLog{"A stepped", "B stepped"}));

    // A step that enters a stroke tells of the stroke inside the step, before the step itself.
    Log.clear();
    StepUntil(Session, stCompression);
    ASSERT_GE(Log.size(), 7u);
    EXPECT_EQ(
        TLog(Log.end() - 7, Log.end()),
        (TLog{"window " + Compression, "A entered " + Compression, "B entered " + Compression,
              "A settled " + Compression, "B settled " + Compression, "A stepped", "B stepped"}));

    Log.clear();
    Session.Reset();
    EXPECT_EQ(Log,
              (TLog{"A replaced", "B replaced", "fresh", "window " + Intake, "A entered " + Intake,
                    "B entered " + Intake, "A settled " + Intake, "B settled " + Intake}));
}

TEST_F(SimulationTest, ARemovedObserverHearsNoMore) {
    Session.EnterFirstIntake();
    Session.RemoveObserver(&A);
    Log.clear();
    Session.Step(TCarbEngine::StepLength);
    Session.Reset();
    for (const std::string& Line : Log) {
        EXPECT_NE(Line.front(), 'A') << Line;
    }
    EXPECT_EQ(Log.front(), "B stepped");
}

TEST_F(SimulationTest, ResetBuildsTheEngineTheSettingsInForceDescribe) {
    const struct {
        TEngineOptions Options;
        Extended Advance;
        Extended Throttle;
        Extended Ratio;
    } Cases[] = {
        {{TModel::Specified, TGas::Monatomic}, 0, 1, 6},
        {{TModel::Refined, TGas::Air}, 0.3L, 0.5L, 8},
        {{TModel::Specified, TGas::Air}, 1, 0.1L, 3.5L},
    };
    Session.EnterFirstIntake();
    for (const auto& Case : Cases) {
        SCOPED_TRACE(static_cast<double>(Case.Ratio));
        Session.SetOptions(Case.Options);
        Session.SetAdvance(Case.Advance);
        Session.SetThrottle(Case.Throttle);
        Session.ChooseCompression(Case.Ratio);
        StepUntil(Session, stPower); // the running engine goes on with what it had
        Session.Reset();
        const TCarbEngine& Engine = *Session.FEngine;
        EXPECT_EQ(Engine.Options(), Case.Options);
        EXPECT_EQ(Engine.GetAdvance(), Case.Advance);
        EXPECT_EQ(Engine.FThrottle, Case.Throttle);
        EXPECT_EQ(Engine.FCompression, Case.Ratio);
        EXPECT_EQ(Engine.FStroke, stIntake);
        EXPECT_EQ(Engine.FTime, 0);

        // The same bits as an engine built by hand at that ratio and entering intake.
        TCarbEngine Hand(Case.Options);
        Hand.SetCompression(Case.Ratio);
        Hand.SetAdvance(Case.Advance);
        Hand.FThrottle = Case.Throttle;
        Hand.SetStroke(stIntake);
        EXPECT_EQ(Engine.FMoles, Hand.FMoles);
        EXPECT_EQ(Engine.GetVolume(), Hand.GetVolume());
        EXPECT_EQ(Engine.GetPressure(), Hand.GetPressure());
    }
}

// Notes the ratio each event of the running engine sees.
class TRatioObserver : public TEngineObserver {
public:
    std::vector<Extended> Stepped, Entered, Settled;
    void EngineStepped(const TCarbEngine& Engine) override {
        Stepped.push_back(Engine.FCompression);
    }
    void EngineStrokeEntered(const TCarbEngine& Engine) override {
        Entered.push_back(Engine.FCompression);
    }
    void EngineStrokeSettled(const TCarbEngine& Engine) override {
        Settled.push_back(Engine.FCompression);
    }
};

// A change of options is told to every observer once, with the options now in force; the
// running engine keeps its own until the next reset.
TEST_F(SimulationTest, AChangeOfOptionsIsToldToEveryObserverAndTakesEffectAtTheNextReset) {
    Session.EnterFirstIntake();
    Log.clear();
    TEngineOptions Choice;
    Choice.ExactAdiabats = Choice.FreeExhaust = true;
    Choice.Gas = TGas::Air;
    EXPECT_TRUE(Session.SetOptions(Choice));
    const TLog Told{"A options exact-adiabats+free-exhaust air",
                    "B options exact-adiabats+free-exhaust air"};
    EXPECT_EQ(Log, Told);
    EXPECT_TRUE(Session.Options() == Choice);
    EXPECT_TRUE(Session.FEngine->Options() == TEngineOptions{});
    EXPECT_FALSE(Session.SetOptions(Choice)); // the same options again: nothing is told
    EXPECT_EQ(Log, Told);
    Session.Reset();
    EXPECT_TRUE(Session.FEngine->Options() == Choice);
}

TEST_F(SimulationTest, ANewRatioTakesEffectAtTheNextIntakeEntryAfterEveryObserverSawIt) {
    TRatioObserver Ratios;
    Session.AddObserver(&Ratios);
    Session.EnterFirstIntake();
    StepUntil(Session, stCompression);
    Session.ChooseCompression(9);
    Log.clear();
    Ratios = {};
    StepUntil(Session, stExhaust);
    EXPECT_EQ(Session.FEngine->FCompression, 6) << "the cycle in progress keeps its ratio";
    StepUntil(Session, stIntake);

    // Every observer saw the intake entry at the old ratio; the step that entered it ends at
    // the new one.
    ASSERT_FALSE(Ratios.Entered.empty());
    EXPECT_EQ(Ratios.Entered.back(), 6);
    EXPECT_EQ(Ratios.Settled.back(), 6);
    EXPECT_EQ(Ratios.Stepped.back(), 9);
    EXPECT_EQ(Ratios.Stepped[Ratios.Stepped.size() - 2], 6);
    EXPECT_EQ(Session.FEngine->FCompression, 9);
    const auto Taken = std::find(Log.begin(), Log.end(), "ratio 9.000000");
    ASSERT_NE(Taken, Log.end());
    EXPECT_EQ(*(Taken - 1), "B settled " + std::to_string(stIntake));

    // Taken once: the next intake entry changes nothing.
    Log.clear();
    StepUntil(Session, stCompression);
    StepUntil(Session, stIntake);
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "ratio 9.000000"), 0);
    Session.RemoveObserver(&Ratios);
}

TEST_F(SimulationTest, AnUnchangedRatioLeavesTheEngineUntouched) {
    Session.EnterFirstIntake();
    Session.ChooseCompression(6);
    Session.TakeCompressionNow();
    StepUntil(Session, stIntake);
    Session.Reset();
    EXPECT_EQ(std::count_if(Log.begin(), Log.end(),
                            [](const std::string& Line) { return Line.starts_with("ratio"); }),
              0);
}

TEST_F(SimulationTest, TheTimeControlArrivesAtTheNextStroke) {
    Session.EnterFirstIntake();
    Session.Time.RunToNextStroke();
    int Steps = 0;
    while (!Session.Time.StopStepping() && Steps < 100000) {
        Session.Step(TCarbEngine::StepLength);
        ++Steps;
    }
    EXPECT_EQ(Session.FEngine->FStroke, stCompression);
    // A reset forgets the arrival; the fresh engine's intake entry is a stroke of its own.
    Session.Time.RunToNextStroke();
    Session.Reset();
    EXPECT_TRUE(Session.Time.StopStepping());
}

} // namespace
