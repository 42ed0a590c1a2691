#include "ui/projection/ZoomStyle.h"

#include "ui/projection/Zoom.h"

#include <QApplication>
#include <QProxyStyle>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

class TZoomStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric Metric, const QStyleOption* Option,
                    const QWidget* Widget) const override {
        const int Plain = QProxyStyle::pixelMetric(Metric, Option, Widget);
        // Qt's list of metrics is open-ended: the zoomed ones are a set, not a switch's cases.
        static constexpr std::array Zoomed{PM_IndicatorWidth,          PM_IndicatorHeight,
                                           PM_ExclusiveIndicatorWidth, PM_ExclusiveIndicatorHeight,
                                           PM_CheckBoxLabelSpacing,    PM_RadioButtonLabelSpacing,
                                           PM_ScrollBarExtent,         PM_ScrollBarSliderMin,
                                           PM_SmallIconSize,           PM_MenuButtonIndicator};
        return std::find(Zoomed.begin(), Zoomed.end(), Metric) != Zoomed.end()
                   ? static_cast<int>(std::lround(Plain * ApplicationZoom()))
                   : Plain;
    }
};

} // namespace

void InstallZoomStyle() {
    // With the proxy already in place a repeated call changes nothing.
    if (dynamic_cast<TZoomStyle*>(QApplication::style()) != nullptr) {
        return;
    }
    // The application owns the style it is given; the proxy owns the one it wraps.
    QApplication::setStyle(new TZoomStyle(QApplication::style()->name()));
}
