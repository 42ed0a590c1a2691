// The bench's figures table: the balance's parts add up to the fuel's energy, and each figure
// that is also a ledger column gives that column's value.
#include "analysis/BenchFigures.h"

#include "analysis/BenchColumns.h"
#include "engine/bench/BenchRun.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

TEST(BenchFiguresTest, TheBalancesPartsAddUpToTheFuelsEnergy) {
    // The cases cover full and part throttle, a lower speed and a bench without parts, so that a
    // part that is zero in one case still has to be counted right in another.
    const struct {
        TBenchOptions Options;
        TBenchSettings Settings;
    } Cases[] = {
        {{}, {8, 20, 1}},
        {{}, {8, 20, 0.4}},
        {{.Rpm = 1000}, {10, 30, 1}},
        {BenchWithoutParts(), {8, 0, 1}},
    };
    for (const auto& Case : Cases) {
        const TBenchCycle Cycle = RunBenchToRepeat(Case.Options, Case.Settings).Cycle;
        double Sum = 0;
        for (const TBenchBalancePart& Part : BenchBalanceParts()) {
            Sum += Part.Get(Cycle);
        }
        // The tolerance is relative, one part in 10^9 of the fuel's energy, since the parts are
        // summed in double and the sum rounds.
        EXPECT_NEAR(Sum, Cycle.FuelEnergy, 1e-9 * Cycle.FuelEnergy) << Case.Settings.Throttle;
    }
}

TEST(BenchFiguresTest, EachFigureIsItsColumnOnceAndAgreesWithTheLedger) {
    const TBenchCycle Cycle = RunBenchToRepeat({}, {8, 20, 1}).Cycle;
    std::set<std::string> Seen;
    int Shared = 0;
    for (const TBenchFigure& Figure : BenchFigures()) {
        // insert gives false for a name already in the set, so a column listed twice fails here.
        EXPECT_TRUE(Seen.insert(Figure.Column).second) << Figure.Column;
        ASSERT_TRUE(BenchFigureValue(Figure, Cycle).has_value()) << Figure.Column;
        for (const TBenchColumn& Column : BenchColumns()) {
            if (std::string(Column.Name) == Figure.Column) {
                EXPECT_EQ(Figure.Get(Cycle), Column.Get(Cycle)) << Figure.Column;
                ++Shared;
            }
        }
        // An empty field means that the ledger does not give this figure, and the comparison is
        // skipped.
        const std::string Ledger = BenchJournalField(Figure.Column, Cycle, {}, -1);
        if (!Ledger.empty()) {
            // The ledger's value has been through decimal text, so it is compared within a
            // relative tolerance, unlike the exact comparison above.
            EXPECT_NEAR(std::stod(Ledger), Figure.Get(Cycle), 1e-9 * std::abs(Figure.Get(Cycle)))
                << Figure.Column;
            ++Shared;
        }
    }
    // Without this floor the test would pass if no name matched. A figure found in both places
    // counts twice.
    EXPECT_GE(Shared, 20);
    // A burn fraction the cycle never reached is no figure.
    TBenchCycle Unburned = Cycle;
    Unburned.Ca90 = std::nan("");
    // The index is a position in the table: it has to stay on the figure that needs Ca90 when
    // figures are added or moved.
    EXPECT_FALSE(BenchFigureValue(BenchFigures()[20], Unburned).has_value());
}

} // namespace
