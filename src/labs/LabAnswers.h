#pragma once

// What the model gives for a lab: for every point of every step's measurement, the journal row
// of the first complete cycle of a fresh engine at the point's settings, run free from its intake
// entry as carb-engine-cli cycles runs it (its balance figures are ledger's), and the figure the
// step measures in it. Never typed into a lab file.

#include "labs/LabFile.h"

#include "analysis/CycleJournal.h"

#include <optional>
#include <string>
#include <vector>

// The journal row of the first complete cycle at Settings; none when the engine stalls first.
std::optional<TCycleJournalRow> ModelRow(const TLabSettings& Settings);

struct TLabAnswer {
    int Step = 0;  // from 1
    int Point = 0; // from 1
    TLabSettings Settings;
    int Column = -1;
    std::optional<TCycleJournalRow> Row; // none: the engine stalls at these settings
    std::string Field;                   // the column's field as cycles writes it; may be empty
    std::optional<double> Shown;         // in the unit the journal window shows (%, ms, J)
    double Tolerance = 0;                // in that unit
    // A bench step's: its bench, and in Shown the model's best advance (degrees).
    std::optional<TLabBench> Bench;
};

// Every point of every measured step, in the file's order.
std::vector<TLabAnswer> LabAnswers(const TLab& Lab);

// The unit a column is shown in, as the CLI writes it: "%", "ms", "atm", "J", "K", or empty.
std::string ColumnUnit(int Column);

// How a figure goes across a step's points, judged against the step's tolerance.
enum class TTrend { Rises, Falls, Stays };
// None with fewer than two points or a point without a figure.
std::optional<TTrend> ExpectedTrend(const std::vector<TLabAnswer>& StepAnswers);
const char* TrendName(TTrend Trend); // "rises", "falls", "stays"

// The CSV of carb-engine-cli lab answers: a header and one line per answer, reals in CsvReal's
// digits. step,point,column,model,gas,compression,advance,throttle,expected,shown,tolerance,
// unit,trend
std::string LabAnswersCsv(const TLab& Lab);
