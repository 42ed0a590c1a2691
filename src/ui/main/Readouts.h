#pragma once

// The main window's readouts, one row each: the canvas draws them, the screen reader speaks them
// and the tests find them by key, all from this table. Row N is drawn at x 250, y 10 + 15 N.

#include "runtime/Extended.h"

#include <QString>

#include <span>

class TMainForm;

enum class TReadoutKey {
    FrameRate,
    Temperature,
    Amount,
    Speed,
    Efficiency,
    Energy,
    Pressure,
    Volume
};

struct TReadoutRow {
    TReadoutKey Key;
    // Drawn before the number as the window has always written it, any unit included
    // (translated in TMainForm's context).
    const char* Caption;
    // What a reader says, %1 the number followed by the spoken unit; nullptr: not spoken
    // (both in TReadoutAccess's context).
    const char* Spoken;
    const char* SpokenUnit;
    // The place in the spoken sentence, which keeps its own order, from 1; 0: not spoken.
    int SpokenPlace;
    // Decimals after the separator; WholeNumber: an integer as it stands.
    int Digits;
    // The quantity as the engine and the window hold it now.
    Extended (*Value)(const TMainForm& Form);
    // Whether the state gives the quantity now (nullptr: always); one not given shows a dash.
    bool (*Given)(const TMainForm& Form);
};

inline constexpr int WholeNumber = -1;
inline constexpr int ReadoutX = 250;
// From the top of one line to the next.
inline constexpr int ReadoutSpacing = 15;

// In drawing order, top to bottom.
std::span<const TReadoutRow> ReadoutRows();
const TReadoutRow& ReadoutRow(TReadoutKey Key);
int ReadoutY(TReadoutKey Key);
// The band the lines are drawn in: from the first line's top to the last one's foot.
int ReadoutsTop();
int ReadoutsBottom();

// The number as drawn, in the locale's decimal separator.
QString ReadoutNumber(const TReadoutRow& Row, const TMainForm& Form);
// The line the canvas draws: the caption and the number, in the interface's language.
QString ReadoutLine(const TReadoutRow& Row, const TMainForm& Form);
// The number and its spoken unit («656 К»); a dash alone for a readout not given.
QString ReadoutQuantity(const TReadoutRow& Row, const TMainForm& Form);
// What a reader says of the row («температура 656 К»); empty for a row not spoken.
QString ReadoutSpoken(const TReadoutRow& Row, const TMainForm& Form);
