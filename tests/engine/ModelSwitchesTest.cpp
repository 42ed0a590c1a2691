// Each model switch alone: the engine consults it on its own, so with one switch on the run
// differs from the specified model in that switch's part only; the presets are the switches all
// off and all on; the model text names every combination once and reads it back.
#include "EngineTestSupport.h"

#include "engine/EngineOptions.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr Extended R = 8.31L;

TEngineOptions Only(bool TEngineOptions::*Field) {
    TEngineOptions Options;
    Options.*Field = true;
    return Options;
}

// What one run through the first exhaust entry shows of each part a switch changes.
struct TRun {
    Extended FullCharge = 0;
    Extended ExhaustPressure = 0; // at the exhaust entry, after any blowdown
    Extended ExhaustMoles = 0;    // one step into the exhaust stroke
    bool KeptStepWork = false;    // some step left FStepWork non-zero
};

TRun RunToExhaust(const TEngineOptions& Options) {
    TCarbEngine E(Options);
    E.SetCompression(8);
    TRun Result;
    Result.FullCharge = E.FFullCharge;
    bool AtExhaust = false;
    E.SetOnStroke([&](TCarbEngine& S) {
        if (S.FStroke == stExhaust) {
            AtExhaust = true;
            Result.ExhaustPressure = S.GetPressure();
        }
    });
    E.SetStroke(stIntake);
    for (int Call = 0; Call < 3000 && !AtExhaust; ++Call) {
        E.Process(TCarbEngine::StepLength);
        Result.KeptStepWork = Result.KeptStepWork || E.FStepWork != 0;
    }
    EXPECT_TRUE(AtExhaust);
    E.Process(TCarbEngine::StepLength);
    Result.ExhaustMoles = E.FMoles;
    return Result;
}

TEST(ModelSwitches, EachSwitchChangesItsOwnPartOnly) {
    const TRun Specified = RunToExhaust({});
    const TEngineOptions Refined(TModel::Refined);
    const Extended AtmCharge = (TCarbEngine().FTotalVolume * 101000) / (R * 300);
    struct TCase {
        const char* Name;
        TEngineOptions Options;
        bool AtmosphericCharge, FreeExhaust, ExactAdiabats;
    } Cases[] = {
        {"specified", {}, false, false, false},
        {"atmospheric-charge", Only(&TEngineOptions::AtmosphericCharge), true, false, false},
        {"free-exhaust", Only(&TEngineOptions::FreeExhaust), false, true, false},
        {"exact-adiabats", Only(&TEngineOptions::ExactAdiabats), false, false, true},
        {"refined", Refined, true, true, true},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TRun Got = RunToExhaust(Case.Options);
        EXPECT_EQ(Got.FullCharge, Case.AtmosphericCharge ? AtmCharge : Specified.FullCharge);
        // The blowdown leaves one atmosphere; without it the burnt gas stays well above.
        if (Case.FreeExhaust) {
            EXPECT_TRUE(ExtendedNear(Got.ExhaustPressure, 101000, 64));
        } else {
            EXPECT_GT(Got.ExhaustPressure, 1.5L * 101000);
        }
        EXPECT_EQ(Got.KeptStepWork, Case.ExactAdiabats);
        if (!Case.AtmosphericCharge && !Case.ExactAdiabats) {
            // The charge and the strokes before the exhaust are the specified model's, bit for bit.
            EXPECT_EQ(Got.ExhaustPressure == Specified.ExhaustPressure, !Case.FreeExhaust);
            EXPECT_EQ(Got.ExhaustMoles == Specified.ExhaustMoles, !Case.FreeExhaust);
        }
    }
}

TEST(ModelSwitches, ThePresetsAreEverySwitchOffAndEverySwitchOn) {
    for (const TGas Gas : EveryGas) {
        const TEngineOptions Specified(TModel::Specified, Gas), Refined(TModel::Refined, Gas);
        for (const TModelSwitch& Switch : ModelSwitches) {
            EXPECT_FALSE(Specified.*Switch.Field) << Switch.Name;
            EXPECT_TRUE(Refined.*Switch.Field) << Switch.Name;
        }
        EXPECT_EQ(Specified.Gas, Gas);
        EXPECT_EQ(Refined.Gas, Gas);
        EXPECT_EQ(PresetOf(Specified), TModel::Specified);
        EXPECT_EQ(PresetOf(Refined), TModel::Refined);
    }
    EXPECT_TRUE(TEngineOptions() == TEngineOptions(TModel::Specified));
    EXPECT_EQ(PresetOf(Only(&TEngineOptions::FreeExhaust)), std::nullopt);
}

// Every combination of the switches and the gas, written and read back.
TEST(ModelSwitches, EveryCombinationHasOneModelTextThatReadsBack) {
    std::vector<std::string> Seen;
    for (unsigned Bits = 0; Bits < 1U << ModelSwitches.size(); ++Bits) {
        for (const TGas Gas : EveryGas) {
            TEngineOptions Options;
            Options.Gas = Gas;
            for (std::size_t I = 0; I < ModelSwitches.size(); ++I) {
                Options.*ModelSwitches[I].Field = ((Bits >> I) & 1U) != 0;
            }
            const std::string Text = ModelName(Options);
            TEngineOptions Read(TModel::Refined, Gas == TGas::Air ? TGas::Monatomic : TGas::Air);
            Read.ExactAdiabats = !Options.ExactAdiabats;
            ASSERT_TRUE(ParseModel(Text, Read)) << Text;
            Read.Gas = Gas; // the model text leaves the gas as it was
            EXPECT_TRUE(Read == Options) << Text;
            if (Gas == TGas::Monatomic) {
                Seen.push_back(Text);
            }
        }
    }
    std::sort(Seen.begin(), Seen.end());
    EXPECT_EQ(std::unique(Seen.begin(), Seen.end()), Seen.end());
    EXPECT_EQ(ModelName(TEngineOptions()), "specified");
    EXPECT_EQ(ModelName(TEngineOptions(TModel::Refined, TGas::Air)), "refined");
    TEngineOptions Two;
    Two.ExactAdiabats = Two.FreeExhaust = true;
    EXPECT_EQ(ModelName(Two), "exact-adiabats+free-exhaust");
}

TEST(ModelSwitches, OtherModelTextsAreRefusedAndLeaveTheOptions) {
    const TEngineOptions Before = Only(&TEngineOptions::FreeExhaust);
    // Every switch named is the refined preset, which has its own name.
    std::string Every;
    for (const TModelSwitch& Switch : ModelSwitches) {
        Every += (Every.empty() ? "" : "+") + std::string(Switch.Name);
    }
    for (const std::string& Bad : std::vector<std::string>{
             "", "+", "Refined", "refined ", "none", "free-exhaust+", "+free-exhaust",
             "free-exhaust+free-exhaust", "free-exhaust+exact-adiabats", "specified+free-exhaust",
             Every, "monatomic"}) {
        TEngineOptions Options = Before;
        EXPECT_FALSE(ParseModel(Bad, Options)) << Bad;
        EXPECT_TRUE(Options == Before) << Bad;
    }
}

} // namespace
