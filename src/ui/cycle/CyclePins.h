#pragma once

// Cycles kept in the cycle window to compare with the live one: up to four, each drawn in its
// own colour and dash and named by the settings it ran with and its model and gas
// («ε = 6, Д = 30 %, Г = 100 %, уточнённая, воздух»).

#include "analysis/CycleRecorder.h"
#include "analysis/EnergyBalance.h"

#include <QColor>
#include <QString>

#include <cstddef>

struct TCycleSettings {
    Extended Ratio = 6;
    Extended Advance = 0;
    Extended Throttle = 1;
};

struct TPinnedCycle {
    TCycleRecord Cycle;
    TEnergyBalance Balance;
    TCycleSettings Settings;
    int Slot = 0; // 0 .. MaxPins - 1: its colour and dash, kept while it is pinned
    QString Label() const;
    QColor Color() const;
    Qt::PenStyle Style() const;
};

constexpr std::size_t MaxPins = 4;

// «ε = 6, Д = 30 %, Г = 100 %, уточнённая, воздух», in the locale's decimals: cycles of another
// model or gas are told apart however alike their settings.
QString PinLabel(const TCycleSettings& Settings, const TEngineOptions& Options);
QColor PinColor(int Slot);
Qt::PenStyle PinStyle(int Slot);
