/*
 * Keeps one application-wide contrast choice, whose Changed signal fires on a real change and not
 * on a repeated Set, and rates two colours by the relative luminance computed from their
 * linearised sRGB channels.
 */
#include "ui/projection/Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

qreal Linear(qreal Channel) {
    return Channel <= 0.04045 ? Channel / 12.92 : std::pow((Channel + 0.055) / 1.055, 2.4);
}

qreal Luminance(const QColor& C) {
    return 0.2126 * Linear(C.redF()) + 0.7152 * Linear(C.greenF()) + 0.0722 * Linear(C.blueF());
}

} // namespace

TContrast& TContrast::Instance() {
    static TContrast Contrast;
    return Contrast;
}

void TContrast::Set(bool On) {
    TContrast& Contrast = Instance();
    if (Contrast.FOn == On) {
        return;
    }
    Contrast.FOn = On;
    emit Contrast.Changed(On);
}

qreal TContrast::Ratio(const QColor& A, const QColor& B) {
    const qreal La = Luminance(A);
    const qreal Lb = Luminance(B);
    // Larger over smaller, so the order of A and B does not matter; white on black gives 1.05 /
    // 0.05 = 21.
    return (std::max(La, Lb) + 0.05) / (std::min(La, Lb) + 0.05);
}
