#pragma once

// Zoom for projectors: a window's widgets grow by a factor (places, sizes, fonts, icons) and
// its drawing surfaces hold that many device pixels, so the picture is drawn at the larger size
// rather than enlarged.

#include <QSize>
#include <QtGlobal>

class QWidget;

// The zoom steps of «Вид → Масштаб».
inline constexpr qreal ZoomSteps[] = {1.0, 1.5, 2.0};

// Scales Window and everything in it to Zoom times the size it had when it was first zoomed
// (each widget remembers its own 100 % geometry and font). Zoom 1 gives that back exactly.
// Windows of their own inside it (menus, dialogs) are left alone: each is zoomed when shown.
void ApplyZoom(QWidget* Window, qreal Zoom);

// The largest zoom, in quarter steps from 1, at which Base fits into Available (at least 1).
qreal FittingZoom(QSize Base, QSize Available);

// Whether Value is one of ZoomSteps (a stored zoom is checked with this).
bool IsZoomStep(qreal Value);
