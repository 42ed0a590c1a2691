#pragma once

// The journal of an engine left to run on its own, for the tests of the windows that show it.

#include "analysis/CycleJournal.h"
#include "engine/CarbEngine.h"
#include "runtime/FloatFaults.h"

#include <cstddef>
#include <vector>

// The journal's rows of the first Cycles cycles of a free-running engine at Advance.
inline std::vector<TCycleJournalRow> FreeRunRows(TEngineOptions Options, Extended Advance,
                                                 std::size_t Cycles) {
    TCarbEngine Engine(Options);
    TCycleJournal Journal;
    Engine.SetOnStroke([&Journal](TCarbEngine& Sender) { Journal.StrokeEntered(Sender); });
    FloatGuarded([&] {
        Engine.SetAdvance(Advance);
        Engine.SetStroke(stIntake);
    });
    while (Journal.Rows().size() < Cycles) {
        Engine.Process(TCarbEngine::StepLength);
        FloatGuarded([&] { Journal.Stepped(Engine); });
    }
    return Journal.Rows();
}
