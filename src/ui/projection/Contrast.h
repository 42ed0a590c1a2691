#pragma once

// «Вид → Контрастные цвета»: brighter colours for a projector. Off, every colour is the one the
// windows have always drawn; the windows that draw read the choice and follow its changes.

#include <QColor>
#include <QObject>

class TContrast : public QObject {
    Q_OBJECT
public:
    static TContrast& Instance();
    static bool On() { return Instance().FOn; }
    // Tells every window that draws in colour (Changed) when the choice changes.
    static void Set(bool On);

    // The contrast ratio of two colours by their relative luminance, 1 .. 21.
    static qreal Ratio(const QColor& A, const QColor& B);

signals:
    void Changed(bool On);

private:
    bool FOn = false;
};
