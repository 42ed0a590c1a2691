/*
 * Turns the engine's step and stroke events into one row per completed cycle, and rows into CSV
 * text. Step and stroke events also go to the recorder, whose cycle version tells when a cycle has
 * ended, while FExtra gathers what the recorder leaves out. The closing intake entry comes first
 * and freezes the controls; the step that carries it then ends the cycle, builds the row and
 * clears FExtra for the next one.
 */
#include "analysis/CycleJournal.h"

#include "analysis/JournalColumns.h"
#include "runtime/FloatFaults.h"

#include <algorithm>

TCycleJournal::TCycleJournal() = default;

void TCycleJournal::Reset(const TCarbEngine& Engine) {
    FRecorder.Reset(Engine);
    FExtra = TExtra{};
}

void TCycleJournal::Clear() {
    FRows.clear();
    // clear alone keeps the capacity, so this asks for the memory back. The version rises rather
    // than restarting, so a viewer comparing versions notices the change.
    FRows.shrink_to_fit();
    FNumber = 0;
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
    // The recorder raises this version within Stepped only when that step closes a cycle, so a
    // difference across the call means LastComplete is new.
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
            // Must come before Closing is set, because Watch ignores everything after that; a
            // change made since the last step still counts for this cycle.
            Watch(Engine);
            FExtra.End = ControlsOf(Engine);
            FExtra.Closing = true;
        }
        break;
    case stPower:
        FloatGuarded([&] {
            // Samples are taken after a step's motion, so the gas just after ignition may appear
            // in none of them; its values are kept here and merged with the samples in AddRow.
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
    Row.Number = ++FNumber;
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
    if (FSink) {
        FSink(Row);
    } else {
        FRows.push_back(Row);
    }
    ++FVersion;
}

const std::string& CycleJournalHeader() {
    static const std::string Header = JournalCsvNames();
    return Header;
}

std::string CycleJournalRow(const TCycleJournalRow& Row) {
    std::string Text;
    const auto Columns = JournalColumnTable();
    for (std::size_t C = 0; C < Columns.size(); ++C) {
        if (!std::holds_alternative<TJournalNote>(Columns[C].Field) && !Columns[C].Bench) {
            // The comma goes by column index, not by fields written, so column 0 must be one that
            // passes the filter above.
            Text += C == 0 ? "" : ",";
            Text += JournalField(Row, static_cast<int>(C));
        }
    }
    return Text;
}
