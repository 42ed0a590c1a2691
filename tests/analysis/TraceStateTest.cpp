// A trace row written later from the numbers taken at its step is the row written at that step,
// byte for byte, whatever the engine has done since.
#include "analysis/TraceCsv.h"
#include "runtime/FloatFaults.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct TSettings {
    const char* Name;
    TEngineOptions Options;
    Extended Compression;
    Extended Radius;
    Extended Advance;
};

void PrintTo(const TSettings& Settings, std::ostream* Out) { *Out << Settings.Name; }

class TraceStateTest : public testing::TestWithParam<TSettings> {
protected:
    void SetUp() override {
        FloatGuarded([&] {
            Engine.SetCompression(GetParam().Compression);
            Engine.SetRadius(GetParam().Radius);
            Engine.SetAdvance(GetParam().Advance);
            Engine.SetStroke(stIntake);
        });
    }
    TCarbEngine Engine{GetParam().Options};
};

// Every step of more than two cycles, through every stroke.
TEST_P(TraceStateTest, TheRowFromTheTakenStateIsTheEnginesRow) {
    int Strokes = 0;
    Engine.SetOnStroke([&Strokes](TCarbEngine&) { ++Strokes; });
    for (long long Step = 0; Strokes < 9; ++Step) {
        ASSERT_LT(Step, 20000) << "the engine does not run";
        const std::string Notified = Step % 3 == 0 ? "" : Step % 3 == 1 ? "4" : "4;1";
        ASSERT_EQ(TraceRow(Step, TraceState(Engine), Notified), TraceRow(Step, Engine, Notified))
            << "step " << Step;
        Engine.Process(TCarbEngine::StepLength);
    }
}

// The state keeps its step while the engine runs on and its geometry changes.
TEST_P(TraceStateTest, AKeptStateStillGivesItsStepsRow) {
    std::vector<std::string> Rows;
    std::vector<TTraceState> States;
    for (long long Step = 0; Step < 1500; Step += 100) {
        Rows.push_back(TraceRow(Step, Engine, ""));
        States.push_back(TraceState(Engine));
        for (int I = 0; I < 100; ++I) {
            Engine.Process(TCarbEngine::StepLength);
        }
    }
    FloatGuarded([&] {
        Engine.SetCompression(GetParam().Compression + 2);
        Engine.SetRadius(GetParam().Radius / 2);
    });
    for (std::size_t I = 0; I < States.size(); ++I) {
        EXPECT_EQ(TraceRow(static_cast<long long>(I) * 100, States[I], ""), Rows[I]) << I;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, TraceStateTest,
    testing::Values(TSettings{"Defaults", {}, 6, 0.05L, 0},
                    TSettings{"RefinedAir", {TModel::Refined, TGas::Air}, 9.5L, 0.05L, 0.2L},
                    TSettings{"ShortCrank", {TModel::Specified, TGas::Air}, 3.5L, 0.03L, 0.4L},
                    TSettings{
                        "RefinedMonatomic", {TModel::Refined, TGas::Monatomic}, 12, 0.07L, 0}),
    [](const testing::TestParamInfo<TSettings>& Info) { return std::string(Info.param.Name); });

} // namespace
