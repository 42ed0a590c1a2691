#include "ui/projection/Zoom.h"

#include "platform/DXDraw.h"
#include "ui/projection/ZoomStyle.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolTip>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

qreal AppZoom = 1;
std::optional<QFont> AppBaseFont; // the program's font before the first zoom
std::optional<QFont> TipBaseFont;
// While empty, AvailableArea asks the window's screen.
TAvailableArea AreaSource;

// What a widget looked like at 100 %, kept on the widget itself.
constexpr const char* BaseGeometryKey = "carbZoomBaseGeometry";
// Holds the 100 % size of fixed-size widgets and of windows; ZoomBaseSize reads it and
// ForgetZoomBase leaves it alone.
constexpr const char* BaseFixedKey = "carbZoomBaseFixed";
constexpr const char* BaseFontKey = "carbZoomBaseFont";
constexpr const char* BaseIconKey = "carbZoomBaseIcon";

int Scaled(int V, qreal Zoom) { return static_cast<int>(std::lround(V * Zoom)); }

QSize Scaled(QSize S, qreal Zoom) { return {Scaled(S.width(), Zoom), Scaled(S.height(), Zoom)}; }

// Edges are scaled rather than sizes, so neighbours that touched at 100 % still touch.
QRect Scaled(const QRect& R, qreal Zoom) {
    // At 1.5, a box at 5 with width 5 runs from 8 to 15, and its neighbour at 10 starts at 15.
    // Scaling the width by itself would give 8 and an overlap of one pixel.
    const int Left = Scaled(R.left(), Zoom);
    const int Top = Scaled(R.top(), Zoom);
    return {Left, Top, Scaled(R.left() + R.width(), Zoom) - Left,
            Scaled(R.top() + R.height(), Zoom) - Top};
}

bool InParentLayout(const QWidget* W) {
    const QWidget* Parent = W->parentWidget();
    const QLayout* Layout = Parent != nullptr ? Parent->layout() : nullptr;
    // A menu bar set on a layout is not one of its items, so indexOf does not find it and it is
    // checked separately.
    return Layout != nullptr && (Layout->indexOf(W) >= 0 || Layout->menuBar() == W);
}

// A spin box or a combo box places its own editor to fit its frame; scaled from a remembered
// place it would stand where the box's frame was at some other size, and clip its text.
bool PlacedByItsControl(const QWidget* W) {
    const QWidget* Parent = W->parentWidget();
    if (Parent == nullptr) {
        return false;
    }
    // A splitter places its sections, and a scroll area the window it holds (a panel's): a
    // geometry remembered before they did would squeeze them into their first, unlaid size.
    // And a scroll area its viewport and scroll bars: it lays them out only on its own resize,
    // so that, scaled from their unlaid size, they stay small in one that keeps its size.
    const auto* Area = qobject_cast<const QScrollArea*>(Parent->parentWidget());
    const auto* Scrolled = qobject_cast<const QAbstractScrollArea*>(Parent);
    return (Scrolled != nullptr &&
            (Scrolled->viewport() == W || Scrolled->verticalScrollBar()->parentWidget() == W ||
             Scrolled->horizontalScrollBar()->parentWidget() == W)) ||
           qobject_cast<const QAbstractSpinBox*>(Parent) != nullptr ||
           qobject_cast<const QComboBox*>(Parent) != nullptr ||
           qobject_cast<const QSplitter*>(Parent) != nullptr ||
           (Area != nullptr && Area->viewport() == Parent);
}

bool FixedSize(const QWidget* W) { return W->minimumSize() == W->maximumSize(); }

// Now counts only while nothing is stored under Key; afterwards the stored value wins until the
// property is cleared.
template <typename T> T Remembered(QWidget* W, const char* Key, const T& Now) {
    const QVariant Stored = W->property(Key);
    if (Stored.isValid()) {
        return Stored.value<T>();
    }
    W->setProperty(Key, QVariant::fromValue(Now));
    return Now;
}

QFont ScaledFont(QFont Font, qreal Zoom) {
    // A QFont is sized either in pixels or in points, and the unused one reads -1. Pixel sizes are
    // whole and must stay above 0, hence the floor of 1.
    if (Font.pixelSize() > 0) {
        Font.setPixelSize(std::max(1, Scaled(Font.pixelSize(), Zoom)));
    } else {
        Font.setPointSizeF(Font.pointSizeF() * Zoom);
    }
    return Font;
}

void ZoomFont(QWidget* W, bool Root, qreal Zoom) {
    // Only fonts set on the widget itself: the others follow from the parent. A widget under a
    // style sheet takes its parent's font only when polished, so it is zoomed itself.
    if (!Root && !W->property(BaseFontKey).isValid() && !W->testAttribute(Qt::WA_SetFont) &&
        !W->testAttribute(Qt::WA_StyleSheet)) {
        return;
    }
    W->setFont(ScaledFont(Remembered(W, BaseFontKey, W->font()), Zoom));
}

void ZoomGeometry(QWidget* W, qreal Zoom) {
    if (auto* Surface = qobject_cast<TDXDraw*>(W)) {
        const QRect Base = Remembered(W, BaseGeometryKey, W->geometry());
        Surface->SetScale(Zoom);
        Surface->move(Scaled(Base.topLeft().x(), Zoom), Scaled(Base.topLeft().y(), Zoom));
        return;
    }
    if (FixedSize(W)) {
        W->setFixedSize(Scaled(Remembered(W, BaseFixedKey, W->size()), Zoom));
    }
    if (W->isWindow()) {
        const bool Sized = (W->windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)) != 0;
        if (!FixedSize(W) && !Sized) {
            W->resize(Scaled(Remembered(W, BaseFixedKey, W->size()), Zoom));
        }
        return;
    }
    if (InParentLayout(W) || PlacedByItsControl(W)) {
        return; // the layout (or the control) places it
    }
    QRect Target = Scaled(Remembered(W, BaseGeometryKey, W->geometry()), Zoom);
    if (qobject_cast<QLabel*>(W) != nullptr) {
        // Text does not grow exactly in proportion: a label never clips its text.
        Target.setSize(Target.size().expandedTo(W->sizeHint()));
    }
    W->setGeometry(Target);
}

void ZoomIcon(QWidget* W, qreal Zoom) {
    if (auto* Button = qobject_cast<QAbstractButton*>(W)) {
        Button->setIconSize(Scaled(Remembered(W, BaseIconKey, Button->iconSize()), Zoom));
    }
}

} // namespace

void ApplyZoom(QWidget* Window, qreal Zoom) {
    // Written as a negation so that NaN is turned away as well as zero and negative values.
    if (Window == nullptr || !(Zoom > 0)) {
        return;
    }
    // Fonts first, top down, so the labels' size hints below already use the new font.
    QList<QWidget*> Widgets{Window};
    for (QWidget* Child : Window->findChildren<QWidget*>()) {
        // findChildren also reaches dialogs and other windows parented to this one; they are left
        // out and need an ApplyZoom of their own.
        if (Child->window() == Window->window()) {
            Widgets.push_back(Child);
        }
    }
    for (QWidget* W : Widgets) {
        ZoomFont(W, W == Window, Zoom);
    }
    for (QWidget* W : Widgets) {
        ZoomIcon(W, Zoom);
        ZoomGeometry(W, Zoom);
    }
}

qreal FittingZoom(QSize Base, QSize Available) {
    if (Base.isEmpty()) {
        return 1;
    }
    const qreal Fits = std::min(static_cast<qreal>(Available.width()) / Base.width(),
                                static_cast<qreal>(Available.height()) / Base.height());
    // Rounded down to a quarter: 800 x 600 on 1366 x 768 fits 1.28 times, which gives 1.25. The
    // result is never below 1, even where the base size does not fit.
    return std::max<qreal>(1, std::floor(Fits * 4) / 4);
}

bool IsZoomStep(qreal Value) {
    return std::any_of(std::begin(ZoomSteps), std::end(ZoomSteps),
                       [Value](qreal Step) { return Step == Value; });
}

void SetApplicationZoom(qreal Zoom) {
    if (!(Zoom > 0) || (Zoom == AppZoom && AppBaseFont)) {
        return;
    }
    if (!AppBaseFont) {
        if (Zoom == 1) {
            return; // never zoomed: nothing to give back
        }
        // Both fonts are taken before anything is changed; each later zoom starts from them, and
        // the zoom style is installed this one time.
        AppBaseFont = QApplication::font();
        TipBaseFont = QToolTip::font();
        InstallZoomStyle();
    }
    AppZoom = Zoom;
    const QFont Font = ScaledFont(*AppBaseFont, Zoom);
    for (const char* Class : {"QMenu", "QMessageBox"}) {
        QApplication::setFont(Font, Class);
    }
    // Menus made already keep the font they were polished with: they take the new one again.
    for (QWidget* W : QApplication::allWidgets()) {
        if ((W->inherits("QMenu") || W->inherits("QMessageBox")) &&
            !W->testAttribute(Qt::WA_SetFont)) {
            // An empty font drops the widget's own choice and makes it resolve the class font set
            // above. Widgets with a font set on them are skipped, so they keep it.
            W->setFont(QFont());
        }
    }
    QToolTip::setFont(ScaledFont(*TipBaseFont, Zoom));
}

qreal ApplicationZoom() { return AppZoom; }

void SetAvailableAreaSource(TAvailableArea Source) { AreaSource = std::move(Source); }

QRect AvailableArea(const QWidget& Window) {
    if (AreaSource) {
        return AreaSource(Window);
    }
    const QScreen* Screen = Window.screen();
    return Screen != nullptr ? Screen->availableGeometry() : QRect();
}

QPoint InsideArea(QPoint At, QSize Size, const QRect& Area) {
    if (Area.isEmpty()) {
        return At;
    }
    // right() is the last pixel inside, hence the + 1: with an area 1920 wide from 0, a window 500
    // wide asked for at 1600 goes to 1420. The left and top limits are applied last, so a window
    // larger than the area shows its top left corner.
    const int X = std::max(Area.left(), std::min(At.x(), Area.right() + 1 - Size.width()));
    const int Y = std::max(Area.top(), std::min(At.y(), Area.bottom() + 1 - Size.height()));
    return {X, Y};
}

void KeepOnScreen(QWidget& Window) {
    const QRect Area = AvailableArea(Window);
    // A docked panel is placed by its dock, not by the screen.
    if (Area.isEmpty() || !Window.isWindow()) {
        return;
    }
    const QSize Border = Window.frameGeometry().size() - Window.geometry().size();
    const QSize Room = Area.size() - Border;
    if ((Window.width() > Room.width() || Window.height() > Room.height()) && !FixedSize(&Window) &&
        Window.windowState() == Qt::WindowNoState) {
        // As large as the screen allows, and no smaller than the window can be.
        Window.resize(Window.size().boundedTo(Room).expandedTo(Window.minimumSize()));
    }
    const QRect Frame = Window.frameGeometry();
    const QPoint At = InsideArea(Frame.topLeft(), Frame.size(), Area);
    if (At != Frame.topLeft()) {
        Window.move(At);
    }
}

QPoint BesidePosition(const QRect& Main, QSize Size, const QRect& Area) {
    const QPoint Right(Main.right() + 1 + WindowGap, Main.top());
    // Tried in order: right of the main window, left of it, then the right again, where InsideArea
    // pushes the window back over the main one. With an empty area nothing can be checked and the
    // right side is taken.
    if (Area.isEmpty() || Right.x() + Size.width() <= Area.right() + 1) {
        return InsideArea(Right, Size, Area);
    }
    const QPoint Left(Main.left() - WindowGap - Size.width(), Main.top());
    if (Left.x() >= Area.left()) {
        return InsideArea(Left, Size, Area);
    }
    // Against the right edge: the cylinder at the main window's left stays in view.
    return InsideArea(Right, Size, Area);
}

QPoint BelowPosition(const QRect& Main, QSize Size, const QRect& Area) {
    const QPoint Below(Main.left(), Main.bottom() + 1 + WindowGap);
    if (Area.isEmpty() || Below.y() + Size.height() <= Area.bottom() + 1) {
        return InsideArea(Below, Size, Area);
    }
    // No room underneath, so a place at the side is looked for.
    return BesidePosition(Main, Size, Area);
}

QSize ZoomBaseSize(const QWidget& Widget) {
    const QVariant Stored = Widget.property(BaseFixedKey);
    // Without a stored size the present one is returned, which is the 100 % size as long as the
    // widget was never zoomed. Widgets placed by their geometry keep their base under another key,
    // so for them too this is the present size.
    return Stored.isValid() ? Stored.toSize() : Widget.size();
}

void ForgetZoomBase(QWidget& Widget) {
    // An invalid QVariant removes the property, so the next ApplyZoom takes the present font and
    // geometry as the 100 % look. The caller must put those back to 100 % first, as
    // RetranslateScreen does.
    Widget.setProperty(BaseGeometryKey, QVariant());
    Widget.setProperty(BaseFontKey, QVariant());
}
