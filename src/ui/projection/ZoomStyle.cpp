/*
 * Replaces the application's style with a proxy that multiplies ten pixel metrics by the
 * application's zoom and passes the others through. The zoom is read at each query, so a later
 * change of zoom needs no new style object.
 */
#include "ui/projection/ZoomStyle.h"

#include "ui/projection/Zoom.h"

#include <QApplication>
#include <QProxyStyle>

#include <cmath>

namespace {

class TZoomStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric Metric, const QStyleOption* Option,
                    const QWidget* Widget) const override {
        const int Plain = QProxyStyle::pixelMetric(Metric, Option, Widget);
        switch (Metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
        case PM_ScrollBarExtent:
        case PM_ScrollBarSliderMin:
        case PM_SmallIconSize:
        case PM_MenuButtonIndicator:
            // Rounded to the nearest pixel: 13 at zoom 1.5 is 19.5 and gives 20.
            return static_cast<int>(std::lround(Plain * ApplicationZoom()));
        default:
            return Plain;
        }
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
