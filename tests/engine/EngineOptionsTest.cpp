// The model and gas options: each alone and both together, against hand-computed expectations of
// what defines them (the adiabat, the blowdown, the charge), and the default left as it is.
#include "EngineTestSupport.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr Extended R = 8.31L;

struct TCase {
    TEngineOptions Options;
    Extended Compression;
    Extended Advance;
    Extended Throttle;
    long Detonate; // 0: none; otherwise press Detonate before this call when in compression
};

std::string Describe(const TCase& Case) {
    return ModelName(Case.Options) + "/" + GasName(Case.Options.Gas) +
           " r=" + std::to_string(static_cast<double>(Case.Compression)) +
           " a=" + std::to_string(static_cast<double>(Case.Advance)) +
           " t=" + std::to_string(static_cast<double>(Case.Throttle)) +
           " detonate=" + std::to_string(Case.Detonate);
}

// Every option combination but the default, at the settings that stress each part.
std::vector<TCase> Cases() {
    std::vector<TCase> Result;
    const TEngineOptions Options[] = {{TModel::Specified, TGas::Air},
                                      {TModel::Refined, TGas::Monatomic},
                                      {TModel::Refined, TGas::Air}};
    for (const TEngineOptions& Option : Options) {
        for (const Extended Compression : {3.0L, 10.0L}) {
            for (const Extended Advance : {0.0L, 0.3L, 1.0L}) {
                for (const Extended Throttle : {0.1L, 1.0L}) {
                    Result.push_back({Option, Compression, Advance, Throttle, 0});
                }
            }
            Result.push_back({Option, Compression, 0, 1, 300});
        }
    }
    return Result;
}

// The piston's travel from top dead centre, as the engine's integrators compute it.
Extended Travel(const TCarbEngine& E, Extended Theta) {
    Extended S, C;
    SinCos(Theta, S, C);
    const Extended X = E.FRadius * S;
    return ((E.FRadius + E.FRodLength) - E.FRadius * C) -
           std::sqrt(E.FRodLength * E.FRodLength - X * X);
}

bool Near(Extended A, Extended B, Extended Relative) {
    return std::fabs(A - B) <= Relative * std::max(std::fabs(A), std::fabs(B));
}

// What one step looked like from outside: the state before it and the stroke entries in it.
struct TWatch {
    bool Entered = false;
    bool EnteredBeforeMotion = false; // an entry at the step's start, before the crank moved
    Extended EnergyAfterEntry = 0;
    Extended AngleBefore = 0;
    TStroke ExhaustEntry = stNone;
    Extended ExhaustPressure = 0; // GetPressure at the exhaust entry, after any blowdown
    Extended ExhaustTemperature = 0;
};

// Runs one cycle of Case, checking the refined model's defining properties after every step.
int Blowdowns = 0;

void CheckCycle(const TCase& Case) {
    TCarbEngine E(Case.Options);
    const Extended K = GasFactor(Case.Options.Gas);
    const Extended Gamma = GasGamma(Case.Options.Gas);
    const bool Refined = Case.Options == TEngineOptions(TModel::Refined, Case.Options.Gas);
    E.SetCompression(Case.Compression);
    E.SetAdvance(Case.Advance);
    E.FThrottle = Case.Throttle;
    TWatch W;
    E.SetOnStroke([&](TCarbEngine& S) {
        W.Entered = true;
        W.EnteredBeforeMotion = S.FAngle == W.AngleBefore;
        W.EnergyAfterEntry = S.FEnergy;
        if (S.FStroke == stExhaust) {
            W.ExhaustEntry = stExhaust;
            W.ExhaustPressure = S.GetPressure();
            W.ExhaustTemperature = S.FTemperature;
        }
    });
    E.SetStroke(stIntake);
    bool SawExhaust = false;
    for (long Call = 1; Call <= 2200; ++Call) {
        if (Call == Case.Detonate && E.FStroke == stCompression) {
            E.SetStroke(stPower);
        }
        const TStroke Stroke = E.FStroke;
        const Extended Energy = E.FEnergy;
        const Extended Moles = E.FMoles;
        W = TWatch{};
        W.AngleBefore = E.FAngle;
        E.Process(TCarbEngine::StepLength);
        const Extended X1 = Travel(E, W.AngleBefore), X2 = Travel(E, E.FAngle);
        const Extended H = E.FClearanceHeight;
        if (Refined && (Stroke == stCompression || Stroke == stPower)) {
            // The energy over the motion follows U (h + x)^(1/k) = const to rounding.
            const Extended Start = W.EnteredBeforeMotion ? W.EnergyAfterEntry : Energy;
            const Extended End = Start - E.FStepWork;
            ASSERT_TRUE(Near(End, Start * std::pow((H + X1) / (H + X2), 1 / K), 1e-15L))
                << Describe(Case) << " call " << Call;
            if (!W.Entered) {
                ASSERT_TRUE(Near(E.FEnergy, End, 1e-17L)) << Describe(Case) << " call " << Call;
            }
        }
        if (W.ExhaustEntry == stExhaust) {
            SawExhaust = true;
            // The gas as the expansion left it, before any blowdown.
            const Extended V = E.FPistonArea * (H + X1);
            const Extended Before = Stroke == stPower ? (E.FExhaustEnergy / ((Moles * R) * K)) : 0;
            const Extended PBefore = ((Moles * R) * Before) / V;
            if (Refined && PBefore > E.FAtmPressure) {
                ++Blowdowns;
                EXPECT_TRUE(Near(W.ExhaustPressure, E.FAtmPressure, 1e-13L)) << Describe(Case);
                const Extended T = Before * std::pow(E.FAtmPressure / PBefore, (Gamma - 1) / Gamma);
                EXPECT_TRUE(Near(W.ExhaustTemperature, T, 1e-13L)) << Describe(Case);
            } else if (!Refined) {
                EXPECT_TRUE(Near(W.ExhaustTemperature, Before, 1e-15L)) << Describe(Case);
            }
        }
        if (Refined && Stroke == stExhaust && E.FStroke == stExhaust) {
            // Through the exhaust stroke the gas is at atmospheric pressure at each step's start.
            const Extended P = ((E.FMoles * R) * E.FTemperature) / (E.FPistonArea * (H + X1));
            ASSERT_TRUE(Near(P, E.FAtmPressure, 1e-15L)) << Describe(Case) << " call " << Call;
        }
        if (Refined && Stroke == stIntake && E.FStroke == stIntake) {
            // The fresh charge is at atmospheric pressure and 300 K.
            const Extended P = ((E.FMoles * R) * E.FTemperature) / (E.FPistonArea * (H + X1));
            ASSERT_TRUE(Near(P, E.FAtmPressure, 1e-15L)) << Describe(Case) << " call " << Call;
        }
        if (Stroke == stExhaust && E.FStroke == stIntake) {
            break;
        }
    }
    EXPECT_TRUE(SawExhaust) << Describe(Case);
}

TEST(EngineOptions, EachCaseKeepsTheDefiningProperties) {
    Blowdowns = 0;
    for (const TCase& Case : Cases()) {
        CheckCycle(Case);
    }
    EXPECT_GE(Blowdowns, 24); // every refined case that reaches its exhaust above 1 atm
}

TEST(EngineOptions, TheGasFactorSetsEnergyAndTemperature) {
    for (const TGas Gas : {TGas::Monatomic, TGas::Air}) {
        for (const TModel Model : {TModel::Specified, TModel::Refined}) {
            TCarbEngine E({Model, Gas});
            const Extended K = Gas == TGas::Air ? 2.5L : 1.5L;
            EXPECT_EQ(E.FEnergy, ((E.FMoles * K) * R) * E.FTemperature);
            E.SetStroke(stIntake);
            E.Process(TCarbEngine::StepLength); // the intake entry values the gas it replaces
            EXPECT_EQ(E.FEnergy, ((E.FMoles * K) * R) * E.FTemperature);
            ASSERT_TRUE(StepUntil(E, stPower));
            // The burn's temperature from its energy.
            EXPECT_TRUE(ExtendedNear(E.FTemperature, E.FEnergy / ((E.FMoles * R) * K), 2));
        }
    }
}

TEST(EngineOptions, TheRefinedChargeIsAtAtmosphericPressure) {
    const TCarbEngine Specified, Refined({TModel::Refined, TGas::Monatomic});
    EXPECT_EQ(Specified.FFullCharge, Specified.FTotalVolume * 44.642857142857142857L);
    EXPECT_EQ(Refined.FFullCharge, (Refined.FTotalVolume * Refined.FAtmPressure) / (R * 300));
    EXPECT_NEAR(static_cast<double>(Specified.FFullCharge * R * 300 / Specified.FTotalVolume),
                1.1 * 101000, 0.02 * 101000);
}

// The refined model at advance 0 runs within a few hundredths of a point of the ideal cycle.
TEST(EngineOptions, RefinedEfficiencyMeetsTheIdealBound) {
    for (const TGas Gas : {TGas::Monatomic, TGas::Air}) {
        for (const Extended Ratio : {3.0L, 6.0L, 10.0L}) {
            TCarbEngine E({TModel::Refined, Gas});
            E.SetCompression(Ratio);
            ASSERT_TRUE(E.Start());
            EXPECT_NEAR(static_cast<double>(E.FEfficiency),
                        static_cast<double>(1 - std::pow(Ratio, 1 - GasGamma(Gas))), 0.0005)
                << GasName(Gas) << " r=" << static_cast<double>(Ratio);
        }
    }
}

// A bit-for-bit image of the fields a trace shows.
std::string Bits(const TCarbEngine& E) {
    std::string Result;
    for (const Extended V : {E.FAngle, E.FOmega, E.FEnergy, E.FTemperature, E.FMoles, E.FTime,
                             E.FPeriod, E.FEfficiency, E.FForce, E.FBurnEnergy, E.FExhaustEnergy}) {
        char Raw[10];
        std::memcpy(Raw, &V, sizeof Raw);
        Result.append(Raw, sizeof Raw);
    }
    return Result;
}

TEST(EngineOptions, TheDefaultIsTheSpecifiedModelAndGas) {
    TCarbEngine Plain, Explicit(TEngineOptions{TModel::Specified, TGas::Monatomic});
    EXPECT_TRUE(Plain.Options() == TEngineOptions{});
    for (TCarbEngine* E : {&Plain, &Explicit}) {
        E->SetCompression(8);
        E->SetAdvance(0.2L);
        E->SetStroke(stIntake);
    }
    for (int Call = 0; Call < 2500; ++Call) {
        Plain.Process(TCarbEngine::StepLength);
        Explicit.Process(TCarbEngine::StepLength);
        ASSERT_EQ(Bits(Plain), Bits(Explicit)) << Call;
        ASSERT_EQ(Plain.FStepWork, 0);
    }
}

TEST(EngineOptions, NamesReadBack) {
    for (const TModel Model : {TModel::Specified, TModel::Refined}) {
        TModel Read = Model == TModel::Refined ? TModel::Specified : TModel::Refined;
        EXPECT_TRUE(ParseModel(ModelName(Model), Read));
        EXPECT_EQ(Read, Model);
    }
    for (const TGas Gas : {TGas::Monatomic, TGas::Air}) {
        TGas Read = Gas == TGas::Air ? TGas::Monatomic : TGas::Air;
        EXPECT_TRUE(ParseGas(GasName(Gas), Read));
        EXPECT_EQ(Read, Gas);
    }
    TModel Model = TModel::Refined;
    TGas Gas = TGas::Air;
    for (const char* Bad : {"", "Refined", "refined ", "exact", "monatomic"}) {
        EXPECT_FALSE(ParseModel(Bad, Model)) << Bad;
    }
    for (const char* Bad : {"", "Air", "air ", "diatomic", "refined"}) {
        EXPECT_FALSE(ParseGas(Bad, Gas)) << Bad;
    }
    EXPECT_EQ(Model, TModel::Refined);
    EXPECT_EQ(Gas, TGas::Air);
    EXPECT_EQ(GasGamma(TGas::Monatomic), 5.0L / 3);
    EXPECT_EQ(GasGamma(TGas::Air), 7.0L / 5);
}

} // namespace
