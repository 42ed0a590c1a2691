#pragma once

// The energy balance of one recorded cycle, from the engine's own quantities (J, fractions).

#include "analysis/CycleRecorder.h"

#include <array>
#include <cstddef>
#include <string>

struct TEnergyBalance {
    // A whole cycle with its ignition and exhaust; otherwise no figure below means anything.
    bool Complete = false;
    // False when compression and ignition came in one step (advance 1): CompressionWork is then
    // 0 and means nothing, and NetWork is the expansion alone.
    bool HasCompression = false;
    // False when the ignition added no heat (accelerator 0, or a negative burn factor):
    // the three shares of the heat then mean nothing and are 0.
    bool HasHeat = false;

    Extended HeatAdded = 0;         // the rise of FEnergy at the power entry
    Extended CompressionWork = 0;   // the rise of FEnergy from compression entry to ignition
    Extended ExpansionWork = 0;     // FBurnEnergy - FExhaustEnergy
    Extended NetWork = 0;           // ExpansionWork - CompressionWork
    Extended PvWork = 0;            // the loop's area, sum of P dV over the cycle's steps
    Extended PumpingWork = 0;       // the part of PvWork from intake and exhaust steps
    Extended Efficiency = 0;        // the model's FEfficiency
    Extended ThermalEfficiency = 0; // NetWork / HeatAdded
    Extended LoopEfficiency = 0;    // PvWork / HeatAdded
    Extended IdealEfficiency = 0;   // 1 - r^(1 - gamma) of the cycle's gas
};

// Computed under the floating-point guard.
TEnergyBalance EnergyBalance(const TCycleRecord& Cycle);

// The balance's figures in the ledger's order (its columns from heat_added on): the works in
// joules, then the efficiencies as fractions.
enum class TBalanceFigure {
    HeatAdded,         // J
    CompressionWork,   // J, given only with compression
    ExpansionWork,     // J
    NetWork,           // J
    PvWork,            // J
    PumpingWork,       // J
    Efficiency,        // fraction
    ThermalEfficiency, // fraction, given only with heat added
    LoopEfficiency,    // fraction, given only with heat added
    IdealEfficiency,   // fraction
};
constexpr std::size_t BalanceFigureCount = 10;

struct TGivenFigure {
    Extended Value = 0;
    bool Given = false; // false: the cycle gives no such figure (an empty field, a dash)
};

// Which figures a balance gives, the one rule of the ledger, the journal and the cycle window:
// none of an incomplete cycle; the compression work only when the cycle had compression; the
// two shares of the heat only when heat was added.
std::array<TGivenFigure, BalanceFigureCount> GivenFigures(const TEnergyBalance& Balance);
// The figures as CSV fields joined by ",", in CsvReal's digits; a figure not given is empty.
std::string BalanceCsvFields(const TEnergyBalance& Balance);

// The figures of a balance that lie beyond what physics allows: an efficiency above 1, or work
// gained with no heat added. The model is not wrong to give them: its explicit time step's error
// outweighs the true figure there (a very high compression ratio, or no heat at all). The command
// line and the cycle window both warn from this one rule.
struct TBeyondBounds {
    bool Efficiency = false;         // the model's FEfficiency above 1
    bool ThermalEfficiency = false;  // NetWork above the heat added
    bool LoopEfficiency = false;     // PvWork above the heat added
    bool NetWorkWithoutHeat = false; // NetWork above 0 with no heat added
    bool PvWorkWithoutHeat = false;  // PvWork above 0 with no heat added

    bool Any() const {
        return Efficiency || ThermalEfficiency || LoopEfficiency || NetWorkWithoutHeat ||
               PvWorkWithoutHeat;
    }
};

// Nothing is beyond its bound in an incomplete cycle.
TBeyondBounds BeyondBounds(const TEnergyBalance& Balance);

// The loop's work is below zero: the crank does not pay for intake and exhaust, and a real engine
// would stall there, while the model, with no friction or load, runs on. The cycle window and the
// journal both say so from this one rule. False for an incomplete cycle.
bool LoopWorkNegative(const TEnergyBalance& Balance);
