/*
 * Turns one freshly recorded engine run into CSV for the ledger and loop commands. Both hand the
 * configuration and options to RecordStart and read the cycle back from the recorder it returns.
 * The ledger passes the last complete cycle through EnergyBalance, writes one row, and gives the
 * same balance to BeyondBounds, whose flags BoundsWarning puts into words for Err. The loop writes
 * the recorded samples directly.
 */
#include "cli/CliCycle.h"

#include "analysis/CycleRecorder.h"
#include "analysis/EnergyBalance.h"
#include "analysis/JournalColumns.h"
#include "analysis/TraceCsv.h"

#include <string>
#include <vector>

std::string BoundsWarning(const TBeyondBounds& Beyond) {
    std::vector<std::string> Figures;
    if (Beyond.Efficiency) {
        Figures.emplace_back("efficiency above 1");
    }
    if (Beyond.ThermalEfficiency) {
        Figures.emplace_back("thermal_efficiency above 1");
    }
    if (Beyond.LoopEfficiency) {
        Figures.emplace_back("loop_efficiency above 1");
    }
    if (Beyond.NetWorkWithoutHeat) {
        Figures.emplace_back("net_work above 0 with no heat added");
    }
    if (Beyond.PvWorkWithoutHeat) {
        Figures.emplace_back("pv_work above 0 with no heat added");
    }
    // The empty string lets RunLedger stream the result unconditionally: with no flag set nothing
    // reaches Err, not even a newline.
    if (Figures.empty()) {
        return {};
    }
    std::string Result = "carb-engine-cli: warning: ";
    for (std::size_t I = 0; I < Figures.size(); ++I) {
        Result += (I == 0 ? "" : ", ") + Figures[I];
    }
    return Result + ": beyond the physical bound, the error of the model's explicit time step "
                    "outweighs the figure at these settings\n";
}

void RunLedger(const TConfigureEngine& Configure, TEngineOptions Options, std::ostream& Out,
               std::ostream& Err) {
    const TRecordedStart Run = RecordStart(Configure, Options);
    const TCycleRecorder& Recorder = Run.Recorder;
    TEnergyBalance Balance;
    // With no complete cycle the balance keeps its default-constructed state, and the header and
    // row are still written.
    if (Recorder.HasComplete()) {
        Balance = EnergyBalance(Recorder.LastComplete());
    }
    // The figures are the journal's columns of the balance, named and written as it has them.
    Out << "started,calls," << JournalFigureNames() << '\n'
        << (Run.Started ? "true" : "false") << ',' << Run.Calls << ','
        << JournalFigureFields(Balance) << '\n';
    // The figures stay the model's; one line says which of them cannot be trusted.
    Err << BoundsWarning(BeyondBounds(Balance));
}

void RunLoop(const TConfigureEngine& Configure, TEngineOptions Options, std::ostream& Out) {
    const TRecordedStart Run = RecordStart(Configure, Options);
    const TCycleRecorder& Recorder = Run.Recorder;
    // A run that stalled shows the steps it made.
    const TCycleRecord& Cycle =
        Recorder.HasComplete() ? Recorder.LastComplete() : Recorder.InProgress();
    Out << "step,stroke,volume,pressure,temperature\n";
    long long Step = 0;
    for (const TCycleSample& Sample : Cycle.Samples) {
        // Rows count from 1, since Step is raised before it is written; the stroke goes out as its
        // enumerator's number.
        Out << ++Step << ',' << static_cast<int>(Sample.Stroke) << ',' << CsvReal(Sample.Volume)
            << ',' << CsvReal(Sample.Pressure) << ',' << CsvReal(Sample.Temperature) << '\n';
    }
}
