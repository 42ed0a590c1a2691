#pragma once

// A bench cycle's figures as the windows show them, each declared once: its column (as ledger
// and cycles name it), its title with the unit, the scale from the cycle's SI value to that
// unit and the digits shown. The cycle window's table reads it; the balance splits the fuel's
// energy into its parts from the second table. No Qt: the windows translate the titles.

#include "engine/bench/BenchEngine.h"

#include <optional>
#include <span>

struct TBenchFigure {
    const char* Column; // the CSV name (BenchColumns or the ledger's)
    const char* Title;  // in Russian with its unit (TBenchFigures' texts)
    double (*Get)(const TBenchCycle&);
    double Scale = 1; // the shown unit per SI unit
    int Digits = 0;
};

// In the cycle window's order: energies, mean effective pressures, the dynamometer's
// figures, efficiencies, the burn and the peaks.
std::span<const TBenchFigure> BenchFigures();
// The figure as shown (Get times Scale); none where the cycle gives none (a burn fraction it
// never reached).
std::optional<double> BenchFigureValue(const TBenchFigure& Figure, const TBenchCycle& Cycle);

// Where the fuel's energy goes: brake work, friction, the pumping loss, the walls and the
// exhaust (with what did not burn). The parts add up to the fuel's energy.
struct TBenchBalancePart {
    const char* Title; // in Russian (TBenchFigures' texts)
    const char* Short; // the bar's label where the title does not fit
    double (*Get)(const TBenchCycle&);
};
std::span<const TBenchBalancePart> BenchBalanceParts();
