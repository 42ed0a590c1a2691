/*
 * Turns a pinned cycle's settings and slot number into the text, colour and dash that identify it.
 * The pin stores none of the three: each is worked out anew on every call from its own fields.
 */
#include "ui/cycle/CyclePins.h"

#include "ui/common/ModelTexts.h"
#include "ui/common/NumberFormat.h"

#include <QCoreApplication>

#include <array>
#include <cmath>

namespace {

QString Figure(Extended Value) {
    const double V = static_cast<double>(Value);
    return LocalNumber(V, V == std::round(V) ? 0 : 1);
}

} // namespace

QString PinLabel(const TCycleSettings& Settings, const TEngineOptions& Options) {
    const QString Model = ModelTexts::Model(Options);
    const QString Gas = ModelTexts::Gas(Options.Gas);
    // Advance and throttle are held as fractions, so 0.25 becomes 25 here. The single arg call
    // fills all five places in one pass, so a percent sign inside an inserted text is never taken
    // for a place marker.
    return QCoreApplication::translate("TCycleWindow", "ε = %1, Д = %2 %, Г = %3 %, %4, %5")
        .arg(Figure(Settings.Ratio), Figure(Settings.Advance * 100),
             Figure(Settings.Throttle * 100), Model, Gas);
}

// Apart from the strokes' colours and from each other, also for a colour-blind eye: the dash
// tells them apart as well.
QColor PinColor(int Slot) {
    static const std::array<QColor, MaxPins> Colors = {QColor(128, 0, 160), QColor(0, 150, 160),
                                                       QColor(0, 160, 60), QColor(220, 0, 150)};
    // The remainder keeps the index inside the array for any Slot: 4 wraps to 0, sharing the first
    // pin's colour.
    return Colors[static_cast<std::size_t>(Slot) % MaxPins];
}

Qt::PenStyle PinStyle(int Slot) {
    static const std::array<Qt::PenStyle, MaxPins> Styles = {Qt::DotLine, Qt::DashDotLine,
                                                             Qt::DashDotDotLine, Qt::DashLine};
    return Styles[static_cast<std::size_t>(Slot) % MaxPins];
}

QString TPinnedCycle::Label() const { return PinLabel(Settings, Cycle.Marks.Options); }
QColor TPinnedCycle::Color() const { return PinColor(Slot); }
Qt::PenStyle TPinnedCycle::Style() const { return PinStyle(Slot); }
