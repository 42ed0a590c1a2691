#pragma once

// The check of a student's measurement: the journal rows the student marked (or the pinned
// cycles, as rows) against what the model gives at the step's settings. A row is first matched
// to the point it was taken for by its model, gas and settings; a row at other settings is named
// in words («ваш цикл снят при ε = 7,5, а задание просит 8»), and a matched one is held against
// the model's figure within the step's tolerance.

#include "labs/LabAnswers.h"

#include "analysis/CycleJournal.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class TCheckVerdict {
    Pass,           // the figure is within the tolerance of the model's
    NoMeasurement,  // no row (pin) was marked for the point
    WrongModel,     // the row's model is not the one the step asks for
    WrongGas,       // nor its gas
    WrongSetting,   // a control stood elsewhere (Setting says which)
    Changed,        // a control changed within the cycle
    NotGiven,       // the row gives no such figure (an incomplete cycle)
    OutOfTolerance, // the figure is further from the model's than the tolerance
    NotBracketed,   // a bench step's rows leave the best efficiency at an end of the sweep
};

enum class TLabControl { Compression, Advance, Throttle, Rpm, BurnDuration };

struct TPointCheck {
    int Point = 0; // from 1
    TCheckVerdict Verdict = TCheckVerdict::NoMeasurement;
    TLabControl Setting = TLabControl::Compression; // WrongSetting's
    double Measured = 0;       // the row's setting (WrongSetting) or figure (OutOfTolerance, Pass)
    double Asked = 0;          // the step's setting, or the model's figure
    TEngineOptions RowOptions; // WrongModel's and WrongGas's
    TEngineOptions AskedOptions;
    double Tolerance = 0;
    int Column = -1;
    int Row = -1; // the matched row's index in the rows given; -1 when none
    // A bench step's: its model is the bench's (RowBench names the row's when it is a bench one).
    bool Bench = false;
    std::string RowBench;
};

struct TStepCheck {
    std::vector<TPointCheck> Points;
    bool Passed() const;
};

// A pinned cycle as a journal row: its balance, settings and the model and gas it was run with.
TCycleJournalRow PinnedRow(const TCycleRecord& Cycle, const TEnergyBalance& Balance,
                           Extended Compression, Extended Advance, Extended Throttle);

// Checks the rows the student marked for the step against its answers (LabAnswers' for the
// step, one per point).
TStepCheck CheckStep(const std::vector<TLabAnswer>& StepAnswers,
                     const std::vector<TCycleJournalRow>& Marked);

// A bench step's check: of the marked rows taken on the step's bench and settings, the one of
// the highest brake efficiency; its spark advance against the model's best, once rows on either
// side of it bracket the peak.
TPointCheck CheckBenchStep(const TLabAnswer& Answer, const std::vector<TCycleJournalRow>& Marked);

// The check's words. Translate turns a Russian template (marked for the translation tools in
// context "TLabCheck") into the interface's language; Decimal is its decimal separator.
using TLabTranslate = std::function<std::string(const char*)>;
std::string CheckText(const TPointCheck& Check, const TLabTranslate& Translate, char Decimal);
// A number as the check's words show it: up to Digits decimals, trailing zeros dropped.
std::string ShownNumber(double Value, int Digits, char Decimal);
