/*
 * Turns one bench cycle into CSV text or into a journal row. The Columns table pairs a name with a
 * getter, and BenchColumnNames and BenchColumnFields walk it in the same order, so a header and
 * its data lines match by position. BenchJournalField works by name instead: it answers the text
 * and setting columns itself and hands the rest to BalanceField. BenchJournalRow fills a structure
 * from the same cycle, with BenchBalance for the energy part and BenchFigures for the bench's own
 * part. Nothing is remembered between calls.
 */
#include "analysis/BenchColumns.h"

#include "analysis/TraceCsv.h"

#include <array>
#include <cmath>

namespace {

// NaN marks a figure the cycle does not have and becomes an empty field; zero is a real value and
// is written out.
std::string Real(double Value) {
    return std::isnan(Value) ? std::string() : CsvReal(static_cast<Extended>(Value));
}

// The order here is the column order of both the header and the data, so a new entry shifts the
// ones after it. The array size must match the entries: a size too large compiles but leaves null
// names and getters at the end. The rpm entry takes two turns of 60 s per cycle, so a period of
// 0.04 s gives 120 / 0.04 = 3000.
const std::array<TBenchColumn, 23> Columns{{
    {"indicated_efficiency", [](const TBenchCycle& C) { return C.IndicatedEfficiency; },
     "net indicated work over the fuel's energy"},
    {"brake_efficiency", [](const TBenchCycle& C) { return C.BrakeEfficiency; },
     "brake work over the fuel's energy"},
    {"wall_heat", [](const TBenchCycle& C) { return C.WallHeat; }, "heat to the walls (J)"},
    {"friction_work", [](const TBenchCycle& C) { return C.FrictionWork; }, "friction (J)"},
    {"brake_work", [](const TBenchCycle& C) { return C.BrakeWork; }, "at the dynamometer (J)"},
    {"torque", [](const TBenchCycle& C) { return C.Torque; }, "mean brake torque (N m)"},
    {"power", [](const TBenchCycle& C) { return C.Power; }, "brake power (W)"},
    {"bsfc", [](const TBenchCycle& C) { return C.Bsfc; },
     "brake specific fuel consumption (g/kWh)"},
    {"imep", [](const TBenchCycle& C) { return C.Imep; },
     "net indicated mean effective pressure (Pa)"},
    {"bmep", [](const TBenchCycle& C) { return C.Bmep; }, "brake mean effective pressure (Pa)"},
    {"fmep", [](const TBenchCycle& C) { return C.Fmep; }, "friction mean effective pressure (Pa)"},
    {"pmep", [](const TBenchCycle& C) { return C.Pmep; },
     "pumping mean effective pressure, negative when throttled (Pa)"},
    {"ca10", [](const TBenchCycle& C) { return C.Ca10; },
     "crank angle of 10 % burned (degrees after top dead centre)"},
    {"ca50", [](const TBenchCycle& C) { return C.Ca50; }, "of 50 % burned"},
    {"ca90", [](const TBenchCycle& C) { return C.Ca90; }, "of 90 % burned"},
    {"fuel_energy", [](const TBenchCycle& C) { return C.FuelEnergy; },
     "the fuel's mass times its lower heating value (J)"},
    {"exhaust_energy", [](const TBenchCycle& C) { return C.ExhaustEnergy; },
     "the fuel's energy left to the exhaust and unburned (J)"},
    {"gross_imep", [](const TBenchCycle& C) { return C.GrossImep; },
     "gross indicated mean effective pressure, of the closed strokes (Pa)"},
    {"peak_pressure_angle", [](const TBenchCycle& C) { return C.PeakPressureAngle; },
     "crank angle of the peak pressure (degrees after top dead centre)"},
    {"peak_temperature_angle", [](const TBenchCycle& C) { return C.PeakTemperatureAngle; },
     "of the peak temperature"},
    {"residual_fraction", [](const TBenchCycle& C) { return C.ResidualFraction; },
     "residual gas's share of the charge's moles"},
    {"rpm", [](const TBenchCycle& C) { return 120 / C.Period; }, "the held speed (rpm)"},
    {"burn_duration", [](const TBenchCycle& C) { return C.BurnDuration; },
     "the burn's duration (degrees)"},
}};

// The energy balance's figures, as the ledger of the other models names them.
std::string BalanceField(const std::string& Name, const TBenchCycle& C) {
    // Two names cross over: net_work carries the cycle's GrossWork, while pv_work carries its
    // NetWork, which includes the pumping strokes. BenchBalance makes the same pairing, so change
    // both together. The whole table is worked out on each call, before the name is looked up.
    const struct {
        const char* Name;
        double Value;
    } Figures[] = {
        {"heat_added", C.HeatReleased},
        {"compression_work", C.CompressionWork},
        {"expansion_work", C.ExpansionWork},
        {"net_work", C.GrossWork},
        {"pv_work", C.NetWork},
        {"pumping_work", C.PumpingWork},
        {"efficiency", C.BrakeEfficiency},
        {"thermal_efficiency", C.GrossWork / C.HeatReleased},
        {"loop_efficiency", C.NetWork / C.HeatReleased},
        {"ideal_efficiency", BenchOttoEfficiency(C.Settings.Compression)},
        {"peak_temperature", C.PeakTemperature},
        {"peak_pressure", C.PeakPressure},
        {"exhaust_temperature", C.ExhaustTemperature},
        {"compression", C.Settings.Compression},
        {"advance", C.Settings.Advance},
        {"throttle", C.Settings.Throttle},
        {"period", C.Period},
    };
    for (const auto& Figure : Figures) {
        if (Name == Figure.Name) {
            return Real(Figure.Value);
        }
    }
    // An unknown name gives an empty field instead of an error, so the caller's line keeps its
    // number of columns.
    return {};
}

} // namespace

std::span<const TBenchColumn> BenchColumns() { return Columns; }

std::string BenchColumnNames() {
    std::string Names;
    for (const TBenchColumn& Column : Columns) {
        // The separator goes before each name but the first; testing Names for emptiness works
        // because no column name is empty.
        Names += (Names.empty() ? "" : ",") + std::string(Column.Name);
    }
    return Names;
}

std::string BenchColumnFields(const TBenchCycle& Cycle) {
    std::string Fields;
    for (std::size_t I = 0; I < Columns.size(); ++I) {
        // The index decides on the comma, not the emptiness of Fields as above: if the first
        // figure is NaN, Fields is still empty at the second column, and its comma would be lost,
        // moving all later figures one column left.
        Fields += (I == 0 ? "" : ",") + Real(Columns[I].Get(Cycle));
    }
    return Fields;
}

// Columns that are text, counts or settings are settled here one by one; a name that matches none
// of them falls through to BalanceField, which knows the numeric figures.
std::string BenchJournalField(const std::string& Name, const TBenchCycle& Cycle,
                              const TBenchOptions& Options, int Speed) {
    if (Name == "cycle") {
        return std::to_string(Cycle.Number);
    }
    if (Name == "model") {
        return BenchModelName(Options);
    }
    if (Name == "gas") {
        return Options.RealGas ? "fuel-air" : "air";
    }
    if (Name == "speed") {
        // A negative speed means none was given, so the field stays empty; 0 is a valid setting
        // and is printed.
        return Speed < 0 ? std::string() : std::to_string(Speed);
    }
    if (Name == "detonated" || Name == "changed") {
        return "false";
    }
    if (Name == "steps") {
        return std::to_string(BenchModel::StepsPerCycle);
    }
    return BalanceField(Name, Cycle);
}

namespace {

// The efficiencies are stored as numbers with no empty state, so HasHeat tells whether the two
// ratios over the heat mean anything. Without released heat they are set to 0 and the division is
// skipped; a NaN heat also fails the comparison and takes that path.
TEnergyBalance BenchBalance(const TBenchCycle& C) {
    TEnergyBalance B;
    B.Complete = B.HasCompression = true;
    B.HasHeat = C.HeatReleased > 0;
    B.HeatAdded = C.HeatReleased;
    B.CompressionWork = C.CompressionWork;
    B.ExpansionWork = C.ExpansionWork;
    B.NetWork = C.GrossWork;
    B.PvWork = C.NetWork;
    B.PumpingWork = C.PumpingWork;
    B.Efficiency = C.BrakeEfficiency;
    B.ThermalEfficiency = B.HasHeat ? C.GrossWork / C.HeatReleased : 0;
    B.LoopEfficiency = B.HasHeat ? C.NetWork / C.HeatReleased : 0;
    B.IdealEfficiency = BenchOttoEfficiency(C.Settings.Compression);
    return B;
}

// Copies the figures into B as they are: a NaN stays NaN here, and turning it into an empty field
// is left to whoever writes the row.
void BenchFigures(const TBenchCycle& C, const TBenchOptions& Options, TJournalBench& B) {
    B.Options = Options;
    B.IndicatedEfficiency = C.IndicatedEfficiency;
    B.BrakeEfficiency = C.BrakeEfficiency;
    B.WallHeat = C.WallHeat;
    B.FrictionWork = C.FrictionWork;
    B.BrakeWork = C.BrakeWork;
    B.Torque = C.Torque;
    B.Power = C.Power;
    B.Bsfc = C.Bsfc;
    B.Imep = C.Imep;
    B.Bmep = C.Bmep;
    B.Fmep = C.Fmep;
    B.Pmep = C.Pmep;
    B.Ca10 = C.Ca10;
    B.Ca50 = C.Ca50;
    B.Ca90 = C.Ca90;
    B.Rpm = 120 / C.Period;
    B.BurnDuration = C.BurnDuration;
    // The spark advance keeps the cycle's own unit, unlike Row.Advance, which BenchJournalRow
    // divides by BenchMaxAdvance.
    B.SparkAdvance = C.Settings.Advance;
    // The throttle is a fraction of the atmosphere, so 0.5 gives an intake pressure of half of
    // BenchModel::Atmosphere.
    B.IntakePressure = C.Settings.Throttle * BenchModel::Atmosphere;
}

} // namespace

TCycleJournalRow BenchJournalRow(const TBenchCycle& Cycle, const TBenchOptions& Options,
                                 std::int32_t Speed) {
    TCycleJournalRow Row;
    Row.Number = static_cast<std::uint64_t>(Cycle.Number);
    Row.Compression = Cycle.Settings.Compression;
    // Scaled to the bar's range: an advance equal to BenchMaxAdvance becomes 1, and half of it
    // 0.5.
    Row.Advance = Cycle.Settings.Advance / BenchMaxAdvance;
    Row.Throttle = Cycle.Settings.Throttle;
    Row.Period = Cycle.Period;
    Row.PeakTemperature = Cycle.PeakTemperature;
    Row.PeakPressure = Cycle.PeakPressure;
    Row.ExhaustTemperature = Cycle.ExhaustTemperature;
    Row.ReachedExhaust = true;
    Row.Balance = BenchBalance(Cycle);
    Row.Steps = BenchModel::StepsPerCycle;
    Row.Speed = Speed;
    // These options are the same for every bench row; what the bench really ran with is in
    // Row.Bench, put there by the call below.
    Row.Options = TEngineOptions(TModel::Specified, TGas::Air);
    BenchFigures(Cycle, Options, Row.Bench.Make());
    return Row;
}

// The exponent is 1 - 1.4, from air's heat capacity ratio. A ratio of 10 gives 1 - 0.398 = 0.602,
// and a ratio of 1 gives 0.
double BenchOttoEfficiency(double Compression) { return 1 - std::pow(Compression, -0.4); }
