#include "analysis/CycleJournal.h"

#include "analysis/TraceCsv.h"
#include "runtime/FloatFaults.h"

#include <algorithm>

const char* const CycleJournalHeader =
    "cycle,model,gas,compression,advance,throttle,speed,detonated,changed,steps,period,"
    "heat_added,compression_work,expansion_work,net_work,pv_work,pumping_work,efficiency,"
    "thermal_efficiency,loop_efficiency,ideal_efficiency,peak_temperature,peak_pressure,"
    "exhaust_temperature";

TCycleJournal::TCycleJournal() = default;

void TCycleJournal::Reset(const TCarbEngine& Engine) {
    FRecorder.Reset(Engine);
    FExtra = TExtra{};
}

void TCycleJournal::Clear() {
    FRows.clear();
    FRows.shrink_to_fit();
    ++FVersion;
}

void TCycleJournal::MarkDetonated() { FExtra.Detonated = true; }

TCycleJournal::TControls TCycleJournal::ControlsOf(const TCarbEngine& Engine) {
    return {Engine.FCompression, Engine.FAdvance, Engine.FThrottle};
}

// The controls of the cycle's first step are its own; any other value seen before the closing
// intake entry is a change within the cycle. A change made at or after that entry belongs to the
// next cycle, which starts with it.
void TCycleJournal::Watch(const TCarbEngine& Engine) {
    if (FExtra.Closing) {
        return;
    }
    const TControls Now = ControlsOf(Engine);
    if (!FExtra.HasStart) {
        FExtra.Start = Now;
        FExtra.HasStart = true;
    } else if (!(Now == FExtra.Start)) {
        FExtra.Changed = true;
    }
}

void TCycleJournal::Stepped(const TCarbEngine& Engine) {
    Watch(Engine);
    const std::uint64_t Before = FRecorder.CycleVersion();
    FRecorder.Stepped(Engine);
    if (FRecorder.CycleVersion() != Before && FRecorder.HasComplete()) {
        AddRow(Engine);
        FExtra = TExtra{};
    }
}

void TCycleJournal::StrokeEntered(const TCarbEngine& Engine) {
    FRecorder.StrokeEntered(Engine);
    switch (Engine.FStroke) {
    case stIntake:
        if (FRecorder.InProgress().Samples.empty()) {
            FExtra = TExtra{}; // a cycle begins
        } else {
            Watch(Engine);
            FExtra.End = ControlsOf(Engine);
            FExtra.Closing = true;
        }
        break;
    case stPower:
        FloatGuarded([&] {
            FExtra.PowerTemperature = std::max(FExtra.PowerTemperature, Engine.FTemperature);
            FExtra.PowerPressure = std::max(FExtra.PowerPressure, Engine.GetPressure());
        });
        break;
    case stExhaust:
        FExtra.ExhaustTemperature = Engine.FExhaustTemperature;
        FExtra.ReachedExhaust = true;
        break;
    case stCompression:
    case stNone:
        break;
    }
}

void TCycleJournal::AddRow(const TCarbEngine& Engine) {
    const TCycleRecord& Cycle = FRecorder.LastComplete();
    TCycleJournalRow Row;
    Row.Number = FRows.empty() ? 1 : FRows.back().Number + 1;
    Row.Compression = FExtra.End.Compression;
    Row.Advance = FExtra.End.Advance;
    Row.Throttle = FExtra.End.Throttle;
    Row.Period = Engine.FPeriod;
    Row.PeakTemperature = FExtra.PowerTemperature;
    Row.PeakPressure = FExtra.PowerPressure;
    FloatGuarded([&] {
        for (const TCycleSample& Sample : Cycle.Samples) {
            Row.PeakTemperature = std::max(Row.PeakTemperature, Sample.Temperature);
            Row.PeakPressure = std::max(Row.PeakPressure, Sample.Pressure);
        }
    });
    Row.ExhaustTemperature = FExtra.ExhaustTemperature;
    Row.Balance = EnergyBalance(Cycle);
    Row.Steps = static_cast<std::int32_t>(Cycle.Samples.size());
    Row.Speed = FSpeed;
    Row.Options = Engine.Options();
    Row.Detonated = FExtra.Detonated;
    Row.Changed = FExtra.Changed;
    Row.ReachedExhaust = FExtra.ReachedExhaust;
    FRows.push_back(Row);
    ++FVersion;
}

namespace {

// A figure, or an empty field where the cycle gives none.
std::string Field(bool Given, Extended Value) { return Given ? CsvReal(Value) : std::string(); }

const char* Bool(bool Value) { return Value ? "true" : "false"; }

} // namespace

std::string CycleJournalRow(const TCycleJournalRow& Row) {
    return std::to_string(Row.Number) + ',' + ModelName(Row.Options) + ',' +
           GasName(Row.Options.Gas) + ',' + CsvReal(Row.Compression) + ',' + CsvReal(Row.Advance) +
           ',' + CsvReal(Row.Throttle) + ',' +
           (Row.Speed < 0 ? std::string() : std::to_string(Row.Speed)) + ',' + Bool(Row.Detonated) +
           ',' + Bool(Row.Changed) + ',' + std::to_string(Row.Steps) + ',' + CsvReal(Row.Period) +
           ',' + BalanceCsvFields(Row.Balance) + ',' + CsvReal(Row.PeakTemperature) + ',' +
           CsvReal(Row.PeakPressure) + ',' + Field(Row.ReachedExhaust, Row.ExhaustTemperature);
}
