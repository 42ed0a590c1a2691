/*
 * Steps a four-stroke engine held in public fields copied from a TCarbEngine. Process hands the
 * step to Flow for intake and exhaust or to Gas for compression and power. Either one first
 * compares the crank phase with the next stroke's range and may call SetStroke, then finishes the
 * step with its own formulas. The methods pass their results on through the fields, so the order
 * of assignments is part of the result.
 */
#pragma once

// The specified model's step written the straightforward way, as a yardstick for the engine's
// own step: the same formulas in the same order (so the same bits), each computed where it is
// used, with no fault check, no undo and no reuse of values between steps.

#include "engine/CarbEngine.h"

#include <cmath>
#include <functional>

class TPlainEngine {
public:
    Extended FRadius, FRodLength, FClearanceHeight, FPistonArea, FTotalVolume, FCompression;
    Extended FFullCharge, FHeat, FThrottle, FAdvance, FInertia, FTimeStep = 0;
    Extended FAngle, FOmega, FEnergy, FMoles, FTemperature, FForce, FTime, FPeriod;
    Extended FCycleStartTime, FBurnEnergy, FExhaustEnergy, FEfficiency;
    TStroke FStroke;
    // Starts empty: the source engine's handler is not copied.
    std::function<void(TPlainEngine&)> FOnStroke;

    // A copy of a specified engine's state.
    explicit TPlainEngine(const TCarbEngine& E)
        : FRadius(E.FRadius)
        , FRodLength(E.FRodLength)
        , FClearanceHeight(E.FClearanceHeight)
        , FPistonArea(E.FPistonArea)
        , FTotalVolume(E.FTotalVolume)
        , FCompression(E.FCompression)
        , FFullCharge(E.FFullCharge)
        , FHeat(E.FHeat)
        , FThrottle(E.FThrottle)
        , FAdvance(E.FAdvance)
        , FInertia(E.FInertia)
        , FAngle(E.FAngle)
        , FOmega(E.FOmega)
        , FEnergy(E.FEnergy)
        , FMoles(E.FMoles)
        , FTemperature(E.FTemperature)
        , FForce(E.FForce)
        , FTime(E.FTime)
        , FPeriod(E.FPeriod)
        , FCycleStartTime(E.FCycleStartTime)
        , FBurnEnergy(E.FBurnEnergy)
        , FExhaustEnergy(E.FExhaustEnergy)
        , FEfficiency(E.FEfficiency)
        , FStroke(E.FStroke) {}

    void SetStroke(TStroke Value) {
        if (Value == stIntake) {
            // At time zero no cycle lies behind, so the period is left as it was.
            if (FTime != 0) {
                FPeriod = FTime - FCycleStartTime;
                FCycleStartTime = FTime;
            }
            FTemperature = 300;
            // Uses the moles from before the next line replaces them; swapping the two lines
            // changes the energy the handler sees.
            FEnergy = ((FMoles * 1.5L) * 8.31L) * FTemperature;
            FMoles = FFullCharge / FCompression;
        } else if (Value == stPower) {
            FEnergy = (BurnFactor() * FHeat) * FThrottle + FEnergy;
            if (BurnFactor() < 0) {
                FOmega = FOmega * 0.8L;
            }
            FTemperature = (2 * FEnergy) / ((FMoles * 8.31L) * 3);
            FBurnEnergy = FEnergy;
        } else if (Value == stExhaust) {
            FExhaustEnergy = FEnergy;
            // The share of the energy after ignition that is gone by the exhaust: 500 falling to
            // 300 gives 0.4.
            FEfficiency = (FBurnEnergy - FExhaustEnergy) / FBurnEnergy;
        }
        // Set before the handler runs, so the handler already sees the new stroke.
        FStroke = Value;
        if (FOnStroke) {
            FOnStroke(*this);
        }
    }

    void Process(Extended Dt) {
        FTimeStep = Dt;
        switch (FStroke) {
        case stIntake:
            Flow(Pi, TwoPi, stCompression);
            break;
        case stCompression:
            Gas(TwoPi, ThreePi, stPower, false);
            break;
        case stPower:
            Gas(ThreePi, FourPi, stExhaust, true);
            break;
        case stExhaust:
            Flow(0, Pi, stIntake);
            break;
        case stNone:
            break;
        }
        FTime = FTime + Dt;
        // Early ignition: an advance of 0.1 fires above position 0.9. If Gas has already entered
        // the power stroke, the first test fails and the heat is not added twice.
        if (FStroke == stCompression && PistonPos() > 1 - FAdvance) {
            SetStroke(stPower);
        }
    }

private:
    // A period of exactly 0.0002 or less gives the negative factor, which takes heat away and
    // makes SetStroke slow the crank.
    Extended BurnFactor() const { return FPeriod > 0.0002L ? 1.0L : -0.2L; }

    // Piston distance from top dead centre: 0 at angle 0, twice the radius at Pi.
    Extended Travel(Extended Theta) const {
        Extended S, C;
        SinCos(Theta, S, C);
        return ((FRadius + FRodLength) - FRadius * C) -
               std::sqrt(FRodLength * FRodLength - (FRadius * S) * (FRadius * S));
    }

    // Runs opposite to Travel: 1 at the top, 0 at the bottom.
    Extended PistonPos() const {
        Extended S, C;
        SinCos(Pi - FAngle, S, C);
        const Extended Sq = (S * FRadius) * (S * FRadius);
        return ((std::sqrt(FRodLength * FRodLength - Sq) - C * FRadius) - (FRodLength - FRadius)) /
               (FRadius * 2);
    }

    // Folds the angle into one cycle of two turns: 5 Pi becomes Pi. FAngle itself is not wrapped.
    Extended Phase() const { return (Frac(FAngle * OneOverFourPi) * 4) * Pi; }

    void Flow(Extended Low, Extended High, TStroke Next) {
        const Extended X0 = Travel(FAngle);
        const Extended P = Phase();
        if (P >= Low && P < High) {
            SetStroke(Next);
        }
        FMoles = ((FFullCharge * FPistonArea) * (FClearanceHeight + X0)) / FTotalVolume;
        FEnergy = ((FMoles * 1.5L) * 8.31L) * FTemperature;
        FAngle = FOmega * FTimeStep + FAngle;
    }

    // The stroke check comes first, so heat added on entering the power stroke already drives this
    // step's force.
    void Gas(Extended Low, Extended High, TStroke Next, bool Cap) {
        const Extended P = Phase();
        if (P >= Low && P < High) {
            SetStroke(Next);
        }
        const Extended X1 = Travel(FAngle);
        FForce = (2 * FEnergy) / ((FClearanceHeight + X1) * 3);
        const Extended RodSin = FRadius * Sin(FAngle);
        const Extended Psi =
            std::atan(RodSin / std::sqrt(FRodLength * FRodLength - RodSin * RodSin));
        const Extended Torque = Sin(FAngle + Psi) * (Cos(Psi) * FForce);
        FOmega = (Torque / FInertia) * FTimeStep + FOmega;
        // Takes the speed just updated, not the one from the start of the step.
        FAngle = FOmega * FTimeStep + FAngle;
        const Extended X2 = Travel(FAngle);
        FEnergy = FEnergy - (X2 - X1) * FForce;
        FTemperature = (2 * FEnergy) / ((FMoles * 8.31L) * 3);
        // Limits the speed only for the next step, as the angle has already moved. The step that
        // enters the power stroke from compression runs with Cap false.
        if (Cap && FOmega > TCarbEngine::OmegaCap) {
            FOmega = TCarbEngine::OmegaCap;
        }
    }
};
