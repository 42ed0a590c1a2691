/*
 * Writes false to a setting when a window is closed on its own. A close that comes after the main
 * window's writes nothing, so the setting keeps its value, until the main window is shown again.
 */
#include "ui/common/RememberedWindow.h"

#include <QEvent>
#include <QWidget>

namespace {

class TClosingWatch : public QObject {
public:
    TClosingWatch(QWidget& Window, QWidget& Main, const TSettingKey<bool>& Key)
        : QObject(&Window)
        , FWindow(Window)
        , FMain(Main)
        , FKey(Key) {
        Window.installEventFilter(this);
        Main.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Watched == &FMain) {
            if (Event->type() == QEvent::Close) {
                FMainClosed = true;
            } else if (Event->type() == QEvent::Show) {
                FMainClosed = false;
            }
        } else if (Watched == &FWindow && Event->type() == QEvent::Close && !FMainClosed) {
            Settings::Write(FKey, false);
        }
        // False lets the event go on to its window; the filter only watches.
        return false;
    }

private:
    QWidget& FWindow;
    QWidget& FMain;
    // Held by reference, so the key must outlive the window.
    const TSettingKey<bool>& FKey;
    bool FMainClosed = false; // the main window closed and has not been shown since
};

} // namespace

void RememberClosing(QWidget& Window, QWidget& Main, const TSettingKey<bool>& Key) {
    // Window is the parent and deletes the watch with itself.
    new TClosingWatch(Window, Main, Key);
}
