#pragma once

// The journal of cycles: one row per complete cycle of a free-running engine (an intake entry to
// the next), with the settings it ran at and the figures of its energy balance. Fed with the
// same events as the cycle recorder; the journal window and carb-engine-cli cycles both keep
// their rows here and write them with CycleJournalRow, so the two agree byte for byte.

#include "analysis/CycleRecorder.h"
#include "analysis/EnergyBalance.h"
#include "engine/bench/BenchOptions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A test bench cycle's own figures (TBenchCycle), in SI units as carb-engine-cli writes them;
// only a bench row gives them.
struct TJournalBench {
    TBenchOptions Options;
    Extended IndicatedEfficiency = 0, BrakeEfficiency = 0;
    Extended WallHeat = 0, FrictionWork = 0, BrakeWork = 0; // J
    Extended Torque = 0, Power = 0, Bsfc = 0;               // N m, W, g/kWh
    Extended Imep = 0, Bmep = 0, Fmep = 0, Pmep = 0;        // Pa
    Extended Ca10 = 0, Ca50 = 0, Ca90 = 0;                  // degrees after top dead centre
    Extended Rpm = 0, BurnDuration = 0;                     // rpm, degrees
    Extended SparkAdvance = 0;                              // degrees before top dead centre
    Extended IntakePressure = 0;                            // Pa
};

// A row's bench figures, held apart (a word where there are none) so that the other models'
// rows stay small; copied whole with the row.
class TJournalBenchPart {
public:
    TJournalBenchPart() = default;
    TJournalBenchPart(const TJournalBenchPart& Other)
        : FPart(Other.FPart ? std::make_unique<TJournalBench>(*Other.FPart) : nullptr) {}
    TJournalBenchPart(TJournalBenchPart&&) noexcept = default;
    TJournalBenchPart& operator=(const TJournalBenchPart& Other) {
        FPart = Other.FPart ? std::make_unique<TJournalBench>(*Other.FPart) : nullptr;
        return *this;
    }
    TJournalBenchPart& operator=(TJournalBenchPart&&) noexcept = default;
    ~TJournalBenchPart() = default;

    // The row is a bench cycle's: its model column says "bench".
    bool Given() const { return FPart != nullptr; }
    // Only where Given.
    const TJournalBench& operator*() const { return *FPart; }
    const TJournalBench* operator->() const { return FPart.get(); }
    // The figures, made (all 0) where there were none: the row becomes a bench cycle's.
    TJournalBench& Make() {
        if (!FPart) {
            FPart = std::make_unique<TJournalBench>();
        }
        return *FPart;
    }
    void Reset() { FPart.reset(); }

private:
    std::unique_ptr<TJournalBench> FPart;
};

// One complete cycle. The settings are those in force when the cycle's closing intake entry
// came; Changed says a control (compression, advance, throttle) took another value between the
// cycle's first step and that entry. A control set in a handler of that entry notified after the
// journal's (the live compression ratio) is the next cycle's, which begins with it.
struct TCycleJournalRow {
    std::uint64_t Number = 0;        // from 1, in the order the cycles completed
    TJournalBenchPart Bench;         // a bench cycle's figures (in the reals' alignment gap)
    Extended Compression = 0;        // FCompression
    Extended Advance = 0;            // FAdvance
    Extended Throttle = 0;           // FThrottle
    Extended Period = 0;             // FPeriod at the closing intake entry (s)
    Extended PeakTemperature = 0;    // the largest after any step and at the power entry (K)
    Extended PeakPressure = 0;       // the same for the pressure (Pa)
    Extended ExhaustTemperature = 0; // FExhaustTemperature, as the exhaust valve opens (K)
    TEnergyBalance Balance;          // EnergyBalance of the cycle's record, as ledger has it
    std::int32_t Steps = 0;          // the steps the cycle owns (see TCycleRecorder)
    std::int32_t Speed = -1;         // the caller's speed setting; -1 when none was given
    TEngineOptions Options;
    bool Detonated = false;      // the caller pressed Detonate in this cycle
    bool Changed = false;        // a control changed within the cycle
    bool ReachedExhaust = false; // ExhaustTemperature means something
};

class TCycleJournal {
public:
    TCycleJournal();

    // Forgets the cycle in progress (the rows and their numbering stay): an engine standing at
    // its first intake entry (time 0) starts a cycle at once, any other from its next intake
    // entry.
    void Reset(const TCarbEngine& Engine);
    // After every Process call.
    void Stepped(const TCarbEngine& Engine);
    // At the end of every SetStroke.
    void StrokeEntered(const TCarbEngine& Engine);
    // The caller pressed Detonate (an ignition by hand) in the cycle in progress.
    void MarkDetonated();
    // The speed setting written in the rows that complete from now on (-1: none).
    void SetSpeed(std::int32_t Speed) { FSpeed = Speed; }

    // Hands each row to Sink as it completes instead of keeping it, so that a long run holds no
    // more than one row: Rows() stays empty; the numbering is as if the rows were kept.
    void SetSink(std::function<void(const TCycleJournalRow&)> Sink) { FSink = std::move(Sink); }

    const std::vector<TCycleJournalRow>& Rows() const { return FRows; }
    // Drops every row; the next cycle is number 1 again.
    void Clear();
    // Grows with every row added and every Clear.
    std::uint64_t Version() const { return FVersion; }

private:
    struct TControls {
        Extended Compression = 0;
        Extended Advance = 0;
        Extended Throttle = 0;
        friend bool operator==(const TControls&, const TControls&) = default;
    };
    // What the recorder does not keep about the cycle in progress.
    struct TExtra {
        TControls Start;
        TControls End;
        Extended PowerTemperature = 0;
        Extended PowerPressure = 0;
        Extended ExhaustTemperature = 0;
        bool HasStart = false;
        bool Closing = false; // the closing intake entry came; later changes are the next cycle's
        bool Detonated = false;
        bool Changed = false;
        bool ReachedExhaust = false;
    };

    TCycleRecorder FRecorder;
    TExtra FExtra;
    std::vector<TCycleJournalRow> FRows;
    std::function<void(const TCycleJournalRow&)> FSink;
    std::uint64_t FNumber = 0; // the last row's
    std::uint64_t FVersion = 0;
    std::int32_t FSpeed = -1;

    static TControls ControlsOf(const TCarbEngine& Engine);
    void Watch(const TCarbEngine& Engine);
    void AddRow(const TCarbEngine& Engine);
};

// The header of a journal, without the line end: the names of the journal's columns
// (analysis/JournalColumns) but the note.
const std::string& CycleJournalHeader();

// One row, without the line end: reals in CsvReal's 21 digits, true/false for the marks, an
// empty field for the speed when none was given and, by ledger's rules, for every figure the
// cycle does not give.
std::string CycleJournalRow(const TCycleJournalRow& Row);
