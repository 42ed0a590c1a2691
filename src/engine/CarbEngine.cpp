#include "engine/CarbEngine.h"

#include "engine/EngineState.h"
#include "engine/ExactFrac.h"
#include "runtime/FloatFaults.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace {

constexpr Extended GasConstant = 8.31L;
const char* const BlockedMessage = "Двигатель заблокирован.Error in PROCESS";

Extended Sqr(Extended X) { return X * X; }

} // namespace

// ---------------------------------------------------------------------------------- TEngine

TEngine::TEngine(TEngineOptions Options)
    : FOptions(Options)
    , FGasK(GasFactor(Options.Gas)) {
    FHeat = 0;
    FAtmPressure = 101000;
    FRadius = 0.05L;
    FRodLength = 0.1L;
    FTotalVolume = 0.0015L;
    FCompression = 6;
    SetRadius(FRadius); // the clearance, piston area and clearance volume of this geometry
    FTemperature = 300;
    FMoles = 1.0L / 112;
    FEnergy = ((FMoles * FGasK) * GasConstant) * FTemperature;
    FEfficiency = 0;
}

void TEngine::SetCompression(Extended Value) {
    FCompression = Value;
    FClearanceVolume = FTotalVolume / Value;
    FClearanceHeight = (FRadius * 2) / (Value - 1);
}

void TEngine::SetHeat(Extended Value) { FHeat = Value; }

void TEngine::SetRadius(Extended Value) {
    FRadius = Value;
    FClearanceHeight = (FRadius * 2) / (FCompression - 1);
    FPistonArea = FTotalVolume / (FRadius * 2 + FClearanceHeight);
    FClearanceVolume = FPistonArea * FClearanceHeight;
    FStartVolume = FClearanceVolume;
}

void TEngine::SetTemperature(Extended Value) { FTemperature = Value; }

void TEngine::SetTimeStep(Extended Value) { FTimeStep = Value; }

Extended TEngine::GetPistonPos() const {
    // Crank-slider: pin distance sqrt(L^2 - R^2 sin^2) + R cos runs from L + R at TDC to
    // L - R at BDC; mapped onto 1 .. 0. Measured from pi so that angle 0 is TDC.
    const Extended R = FRadius;
    const Extended L = FRodLength;
    const Extended U = Pi - FAngle;
    Extended SinU, CosU;
    SinCos(U, SinU, CosU);
    const Extended S = Sqr(SinU * R);
    const Extended K = CosU * R;
    return ((std::sqrt(L * L - S) - K) - (L - R)) / (R * 2);
}

Extended TEngine::GetVolume() const {
    const Extended P = GetPistonPos();
    return (1 - P) * ((FPistonArea * 2) * FRadius) + FPistonArea * FClearanceHeight;
}

Extended TEngine::GetPressure() const {
    return ((FMoles * GasConstant) * FTemperature) / GetVolume();
}

bool TEngine::Process(Extended) { return true; }

bool TEngine::Start() {
    FTemperature = 300;
    FEnergy = ((FMoles * FGasK) * GasConstant) * FTemperature;
    FAngle = 0;
    return false;
}

// ------------------------------------------------------------------------------ TCarbEngine

template <class F> void TCarbEngine::RunUndoable(F&& Work) {
    TEngineState Before(*this);
    // Guards nest (a notification may step the engine): each puts back its enclosing record.
    struct TActive {
        TCarbEngine& Engine;
        TEngineState* Outer;
        ~TActive() { Engine.FUndo = Outer; }
    } Active{*this, FUndo};
    FUndo = &Before;
    try {
        FloatGuarded(std::forward<F>(Work));
    } catch (const EMathError&) {
        Before.Restore(*this);
        throw;
    }
}

TCarbEngine::TCarbEngine(TEngineOptions Options)
    : TEngine(Options) {
    FStroke = stNone;
    SetRadius(0.035L);
    FAngle = 0;
    FOmega = StartOmega;
    FInertia = (FRadius * FRadius) * 4.54079325L;
    FForce = 0;
    if (Options.AtmosphericCharge) {
        FFullCharge = (FTotalVolume * FAtmPressure) / (GasConstant * 300); // 1 atm at 300 K
    } else {
        FFullCharge = FTotalVolume * 44.642857142857142857L; // molar volume 0.0224 m^3
    }
    SetHeat(700);
    FCycleStartTime = 0;
    FTime = 0;
    FPeriod = 1;
    FAdvance = 0;
    FBlocked = false;
    FThrottle = 1;
}

void TCarbEngine::SetStroke(TStroke Value) {
    RunUndoable([&] { ApplyStroke(Value); });
}

void TCarbEngine::ApplyStroke(TStroke Value) {
    switch (Value) {
    case stIntake:
        EnterIntake();
        break;
    case stPower:
        EnterPower();
        break;
    case stExhaust:
        EnterExhaust();
        break;
    case stNone:
    case stCompression:
        break;
    }
    FStroke = Value;
    // A fault of the entry action is raised here, before the notification could show it.
    RaiseFloatFaults();
    if (FOnStroke) {
        if (FUndo != nullptr) {
            FUndo->TakeRest(*this); // before the handler may write any field
        }
        FOnStroke(*this);
    }
}

void TCarbEngine::EnterIntake() {
    if (FTime != 0) {
        FPeriod = FTime - FCycleStartTime;
        FCycleStartTime = FTime;
    }
    SetTemperature(300);
    // Energy of the gas still in the cylinder, before the fresh charge replaces it.
    FEnergy = ((FMoles * GasK()) * GasConstant) * FTemperature;
    FMoles = FFullCharge / FCompression;
}

void TCarbEngine::EnterPower() {
    FEnergy = (GetBurnFactor() * FHeat) * FThrottle + FEnergy;
    if (GetBurnFactor() < 0) {
        FOmega = FOmega * 0.8L;
    }
    SetTemperature(FEnergy / ((FMoles * GasConstant) * GasK()));
    FBurnEnergy = FEnergy;
}

void TCarbEngine::EnterExhaust() {
    FExhaustEnergy = FEnergy;
    FExhaustTemperature = FTemperature;
    FEfficiency = (FBurnEnergy - FExhaustEnergy) / FBurnEnergy;
    if (Options().FreeExhaust) {
        Blowdown();
    }
}

void TCarbEngine::Blowdown() {
    const Extended P = GetPressure();
    if (P > FAtmPressure) {
        const Extended Gamma = GasGamma(Options().Gas);
        SetTemperature(FTemperature * powl(FAtmPressure / P, (Gamma - 1) / Gamma));
        FMoles = (FAtmPressure * GetVolume()) / (GasConstant * FTemperature);
        FEnergy = ((FMoles * GasK()) * GasConstant) * FTemperature;
    }
}

Extended TCarbEngine::GetBurnFactor() const { return FPeriod > 0.0002L ? 1.0L : -0.2L; }

void TCarbEngine::SetAdvance(Extended Value) {
    if (Value >= 0 && Value <= 1) {
        FAdvance = Value;
    }
}

Extended TCarbEngine::GetAdvance() const { return FAdvance; }

void TCarbEngine::SetOnStroke(TStrokeEvent Handler) { FOnStroke = std::move(Handler); }

Extended TCarbEngine::PistonTravel(Extended Theta) const {
    const Extended R = FRadius;
    const Extended L = FRodLength;
    Extended SinTheta, CosTheta;
    SinCos(Theta, SinTheta, CosTheta);
    return ((R + L) - R * CosTheta) - std::sqrt(L * L - Sqr(R * SinTheta));
}

namespace {

// Bit equality, so that a memo never mistakes -0 for +0 or misses a NaN's own pattern.
bool SameBits(const Extended& A, const Extended& B) {
    return std::memcmp(&A, &B, 10) == 0; // the 80 bits of the x87 format, not the padding
}

} // namespace

Extended TCarbEngine::TravelHere(Extended& SinAngle) {
    if (FCrank.Valid && SameBits(FCrank.Angle, FAngle) && SameBits(FCrank.Radius, FRadius) &&
        SameBits(FCrank.RodLength, FRodLength)) {
        SinAngle = FCrank.SinAngle;
        return FCrank.Travel;
    }
    const Extended R = FRadius;
    const Extended L = FRodLength;
    Extended CosTheta;
    SinCos(FAngle, SinAngle, CosTheta);
    return ((R + L) - R * CosTheta) - std::sqrt(L * L - Sqr(R * SinAngle));
}

Extended TCarbEngine::TravelKept() {
    const Extended R = FRadius;
    const Extended L = FRodLength;
    Extended SinTheta, CosTheta;
    SinCos(FAngle, SinTheta, CosTheta);
    const Extended Travel = ((R + L) - R * CosTheta) - std::sqrt(L * L - Sqr(R * SinTheta));
    FCrank = TCrankMemo{FAngle, R, L, Travel, SinTheta, false, true};
    return Travel;
}

Extended TCarbEngine::CyclePhase() const { return (ExactFrac(FAngle * OneOverFourPi) * 4) * Pi; }

// Intake and exhaust: gas flows at constant temperature, the crank keeps its speed. Inlined into
// StepStroke, as DoGas is, so that each stroke's window bounds are constants there, not
// extended reals passed on the stack at every step.
template <bool Exact>
inline __attribute__((always_inline)) void TCarbEngine::DoFlow(Extended WindowLow,
                                                               Extended WindowHigh, TStroke Next) {
    Extended SinAngle;
    // Only exact adiabats keep the crank at a flow step's end; otherwise the memo holds the last
    // gas step's angle, which at most a flow stroke's first step meets: computed afresh, the
    // same bits without the memo's test at every step.
    const Extended X0 = Exact ? TravelHere(SinAngle) : PistonTravel(FAngle);
    const Extended Phase = CyclePhase();
    if (Phase >= WindowLow && Phase < WindowHigh) {
        ApplyStroke(Next);
    }
    if (FStroke == stExhaust && Options().FreeExhaust) {
        // After the blowdown the cylinder holds gas at atmospheric pressure.
        FMoles =
            (FAtmPressure * (FPistonArea * (FClearanceHeight + X0))) / (GasConstant * FTemperature);
    } else {
        // The cylinder holds fresh charge in proportion to its volume at the start of the step.
        FMoles = ((FFullCharge * FPistonArea) * (FClearanceHeight + X0)) / FTotalVolume;
    }
    FEnergy = ((FMoles * GasK()) * GasConstant) * FTemperature;
    FAngle = FOmega * FTimeStep + FAngle;
    if constexpr (Exact) {
        const Extended Start =
            ((FMoles * GasConstant) * FTemperature) / (FPistonArea * (FClearanceHeight + X0));
        FStepWork = Start * (FPistonArea * (TravelKept() - X0));
    }
}

// Compression and power: a closed cylinder whose gas force turns the crank through the rod.
template <bool Exact>
inline __attribute__((always_inline)) void
TCarbEngine::DoGas(Extended WindowLow, Extended WindowHigh, TStroke Next, bool CapOmega) {
    const Extended Phase = CyclePhase();
    if (Phase >= WindowLow && Phase < WindowHigh) {
        ApplyStroke(Next);
    }
    const Extended R = FRadius;
    const Extended L = FRodLength;
    const Extended Dt = FTimeStep;
    Extended SinAngle; // SinCos gives the sine Sin gives
    const Extended X1 = TravelHere(SinAngle);
    // Pressure U/kV times the piston area; the area cancels against V = A (h + x). For k = 1.5
    // this rounds exactly as 2U/3V: both scale the same rounded quotient by powers of two.
    FForce = FEnergy / ((FClearanceHeight + X1) * GasK());
    const Extended RodSin = R * SinAngle;
    const Extended Psi = std::atan(RodSin / std::sqrt(L * L - Sqr(RodSin)));
    const Extended Torque = Sin(FAngle + Psi) * (Cos(Psi) * FForce);
    const Extended Acceleration = Torque / FInertia;
    FOmega = Acceleration * Dt + FOmega;
    FAngle = FOmega * Dt + FAngle;
    const Extended X2 = TravelKept();
    if constexpr (Exact) {
        // The exact adiabat over the motion: U V^(gamma - 1) = const, gamma - 1 = 1 / k.
        const Extended Before = FEnergy;
        FEnergy = FEnergy * powl((FClearanceHeight + X1) / (FClearanceHeight + X2), 1 / GasK());
        FStepWork = Before - FEnergy;
    } else {
        // The work of the gas force over this step's piston travel leaves (or enters) the gas.
        FEnergy = FEnergy - (X2 - X1) * FForce;
    }
    SetTemperature(FEnergy / ((FMoles * GasConstant) * GasK()));
    if (CapOmega && FOmega > OmegaCap) {
        FOmega = OmegaCap;
    }
}

template <bool Exact> void TCarbEngine::StepStroke() {
    switch (FStroke) {
    case stIntake:
        DoFlow<Exact>(Pi, TwoPi, stCompression);
        break;
    case stCompression:
        DoGas<Exact>(TwoPi, ThreePi, stPower, false);
        break;
    case stPower:
        DoGas<Exact>(ThreePi, FourPi, stExhaust, true);
        break;
    case stExhaust:
        DoFlow<Exact>(0, Pi, stIntake);
        break;
    case stNone:
        break;
    }
}

void TCarbEngine::Step(Extended Dt) {
    SetTimeStep(Dt);
    if (Options().ExactAdiabats) {
        StepStroke<true>();
    } else {
        StepStroke<false>();
    }
    FTime = FTime + Dt;
    // Ignition by advance sees the angle this step reached.
    if (FStroke == stCompression && GetPistonPos() > 1 - GetAdvance()) {
        ApplyStroke(stPower);
    }
    TEngine::Process(Dt);
}

bool TCarbEngine::Process(Extended Dt) {
    if (FBlocked) {
        throw ECarbException(BlockedMessage);
    }
    ForgetPendingCrank(); // what a faulted step kept stays unused
    RunUndoable([&] { Step(Dt); });
    // The step completed: what it kept is what it would compute again.
    KeepPendingCrank();
    if (FOnStep) {
        FOnStep(*this);
    }
    return true;
}

bool TCarbEngine::Start() {
    try {
        RunUndoable([&] {
            TEngine::Start();
            ApplyStroke(stIntake);
            FOmega = StartOmega;
        });
        for (;;) {
            const TStroke Before = FStroke;
            Process(StepLength);
            if (!(FOmega >= 0)) {
                FBlocked = true;
                return false;
            }
            if (Before == stExhaust && FStroke == stIntake) {
                FBlocked = true;
                return true;
            }
        }
    } catch (const EMathError&) {
        // The faulting step has been undone; the run is over all the same.
        FBlocked = true;
        throw;
    }
}
