#pragma once

// The test bench's figures as CSV columns: ledger's and cycles' columns of the other models,
// filled from a bench cycle where they mean the same, then the bench's own. carb-engine-cli
// writes them; a journal of bench cycles can read the same table.

#include "analysis/CycleJournal.h"
#include "engine/bench/BenchEngine.h"

#include <span>
#include <string>

struct TBenchColumn {
    const char* Name;
    double (*Get)(const TBenchCycle&);
    const char* Meaning; // with its unit, for the usage text and the manual
};

// The bench's own columns, after the other models' (ledger and cycles both end with them).
std::span<const TBenchColumn> BenchColumns();
// Their names joined by ",".
std::string BenchColumnNames();
// Their fields of Cycle joined by ","; a figure the cycle does not give (a burn fraction it
// never reached) is empty.
std::string BenchColumnFields(const TBenchCycle& Cycle);

// The field of the journal's (or ledger's) column Name for a bench cycle, as the other models
// write it; empty where the bench has no such figure. Speed is the caller's speed setting, -1
// when none was given.
std::string BenchJournalField(const std::string& Name, const TBenchCycle& Cycle,
                              const TBenchOptions& Options, int Speed);

// A bench cycle as a journal row: the other models' columns as BenchJournalField fills them,
// but the advance and the throttle, which are the bars' positions as in the other models (the
// advance over 60°, the intake pressure in atmospheres); then the bench's own figures.
TCycleJournalRow BenchJournalRow(const TBenchCycle& Cycle, const TBenchOptions& Options,
                                 std::int32_t Speed);

// The ideal Otto cycle's efficiency of air at ratio R, 1 - R^-0.4: the bench's reference.
double BenchOttoEfficiency(double Compression);
