#pragma once

// Zoom for projectors: a window's widgets grow by a factor (places, sizes, fonts, icons) and
// its drawing surfaces hold that many device pixels, so the picture is drawn at the larger size
// rather than enlarged.

#include <QRect>
#include <QSize>
#include <QtGlobal>

#include <functional>

class QWidget;

// A window with this property true follows the application's zoom while it is open.
inline constexpr const char* FollowsZoomProperty = "carbFollowsZoom";

// The zoom steps of «Вид → Масштаб», rising; the menu has one item per step.
inline constexpr qreal ZoomSteps[] = {1.0, 1.5, 2.0};

// Scales Window and everything in it to Zoom times the size it had when it was first zoomed
// (each widget remembers its own 100 % geometry and font). Zoom 1 gives that back exactly.
// Windows of their own inside it (menus, dialogs) are left alone: each is zoomed when shown.
void ApplyZoom(QWidget* Window, qreal Zoom);

// The largest zoom, in quarter steps from 1, at which Base fits into Available (at least 1).
qreal FittingZoom(QSize Base, QSize Available);

// The fixed size Widget has at 100 %: what it remembers once zoomed, else its size now.
QSize ZoomBaseSize(const QWidget& Widget);
// Forgets Widget's 100 % place and font, so that the next zoom starts from the present ones.
void ForgetZoomBase(QWidget& Widget);

// Whether Value is one of ZoomSteps (a stored zoom is checked with this).
bool IsZoomStep(qreal Value);

// The windows Qt makes on its own (menus, tooltips, message boxes) take the zoom through their
// fonts; 1 gives back the program's own font.
void SetApplicationZoom(qreal Zoom);
qreal ApplicationZoom();

// The part of the screen a window may cover: its screen's available geometry, unless a test
// gives another (an empty source restores the screen's).
using TAvailableArea = std::function<QRect(const QWidget&)>;
void SetAvailableAreaSource(TAvailableArea Source);
QRect AvailableArea(const QWidget& Window);

// Where a frame of Size goes to lie wholly inside Area, moved as little as it can be from At;
// one larger than Area keeps its top-left corner in it.
QPoint InsideArea(QPoint At, QSize Size, const QRect& Area);
// Moves Window (by its frame) wholly into the available area.
void KeepOnScreen(QWidget& Window);
// The space left between two windows placed side by side or one below the other.
inline constexpr int WindowGap = 8;
// Where a frame of Size goes beside the frame Main: right of it where it fits, else left of
// it, else wherever inside Area it covers as little of Main's left side as it can.
QPoint BesidePosition(const QRect& Main, QSize Size, const QRect& Area);
// Where a wide frame of Size goes below the frame Main, from its left edge, where it fits under
// it; else beside it as BesidePosition places it.
QPoint BelowPosition(const QRect& Main, QSize Size, const QRect& Area);
