#pragma once

// The journal rows of a bench step's sweep of «Д», as the journal writes them on the test bench:
// the advance sweep's points 0, 6, ... Last × 6 degrees, each its run's repeating cycle.

#include "labs/LabFile.h"

#include "analysis/BenchColumns.h"
#include "engine/bench/BenchRun.h"

#include <vector>

namespace LabTest {

inline std::vector<TCycleJournalRow> BenchSweepRows(const TLabBench& Bench, double Rpm,
                                                    int First = 0, int Last = 10) {
    TBenchOptions Options = Bench.Options;
    Options.Rpm = Rpm;
    std::vector<TCycleJournalRow> Rows;
    for (int I = First; I <= Last; ++I) {
        const TBenchSweepPoint Point =
            RunBenchSweepPoint(TBenchSweepKind::Advance, I, Options, Bench.Held);
        Rows.push_back(BenchJournalRow(Point.Run.Cycle, Options, 1));
    }
    return Rows;
}

} // namespace LabTest
