/*
 * Derives a cycle's heat, works and efficiencies from the energies the recorder marked at the
 * stroke entries, then decides which of them may be shown and which break physical bounds.
 * EnergyBalance comes first; the other functions only read its result and rely on its Complete,
 * HasCompression and HasHeat flags.
 */
#include "analysis/EnergyBalance.h"

#include "analysis/IdealCycle.h"
#include "analysis/TraceCsv.h"
#include "runtime/FloatFaults.h"

TEnergyBalance EnergyBalance(const TCycleRecord& Cycle) {
    const TCycleMarks& Marks = Cycle.Marks;
    TEnergyBalance Result;
    // A bench record never has SawPower set, so it stops here with every figure 0.
    Result.Complete = !Cycle.Samples.empty() && Marks.SawPower && Marks.SawExhaust;
    if (!Result.Complete) {
        return Result;
    }
    FloatGuarded([&] {
        Result.HasCompression = Marks.SawCompression && Marks.CompressionStepped;
        // With energies of 200 J at compression entry, 300 before the burn, 500 after it and 350
        // at exhaust, the heat is 200, compression 100, expansion 150, net work 50 and thermal
        // efficiency 0.25.
        Result.HeatAdded = Marks.BurnEnergy - Marks.EnergyBeforeBurn;
        Result.HasHeat = Result.HeatAdded > 0;
        if (Result.HasCompression) {
            Result.CompressionWork = Marks.EnergyBeforeBurn - Marks.CompressionEnergy;
        }
        Result.ExpansionWork = Marks.BurnEnergy - Marks.ExhaustEnergy;
        Result.NetWork = Result.ExpansionWork - Result.CompressionWork;
        Result.PvWork = Marks.PvWork;
        Result.PumpingWork = Marks.PumpingWork;
        Result.Efficiency = Marks.Efficiency;
        if (Result.HasHeat) {
            Result.ThermalEfficiency = Result.NetWork / Result.HeatAdded;
            Result.LoopEfficiency = Result.PvWork / Result.HeatAdded;
        }
        Result.IdealEfficiency = OttoEfficiency(Marks.Ratio, Marks.Options.Gas);
    });
    return Result;
}

std::array<TGivenFigure, BalanceFigureCount> GivenFigures(const TEnergyBalance& B) {
    const bool All = B.Complete;
    const bool Shares = All && B.HasHeat;
    // The entries are positional and must keep the order of TBalanceFigure.
    return {{
        {B.HeatAdded, All},
        {B.CompressionWork, All && B.HasCompression},
        {B.ExpansionWork, All},
        {B.NetWork, All},
        {B.PvWork, All},
        {B.PumpingWork, All},
        {B.Efficiency, All},
        {B.ThermalEfficiency, Shares},
        {B.LoopEfficiency, Shares},
        {B.IdealEfficiency, All},
    }};
}

std::string BalanceCsvFields(const TEnergyBalance& Balance) {
    std::string Text;
    bool First = true;
    for (const TGivenFigure& Figure : GivenFigures(Balance)) {
        // The comma is written even beside an empty field, so an incomplete cycle still gives nine
        // commas and later columns stay aligned.
        Text += First ? "" : ",";
        Text += Figure.Given ? CsvReal(Figure.Value) : std::string();
        First = false;
    }
    return Text;
}

TBeyondBounds BeyondBounds(const TEnergyBalance& Balance) {
    TBeyondBounds Result;
    if (!Balance.Complete) {
        return Result;
    }
    Result.Efficiency = Balance.Efficiency > 1;
    if (Balance.HasHeat) {
        Result.ThermalEfficiency = Balance.ThermalEfficiency > 1;
        Result.LoopEfficiency = Balance.LoopEfficiency > 1;
    } else {
        // Without heat the two shares stay 0 and could never exceed 1, so the works themselves are
        // tested against 0.
        Result.NetWorkWithoutHeat = Balance.NetWork > 0;
        Result.PvWorkWithoutHeat = Balance.PvWork > 0;
    }
    return Result;
}

bool LoopWorkNegative(const TEnergyBalance& Balance) {
    return Balance.Complete && Balance.PvWork < 0;
}
