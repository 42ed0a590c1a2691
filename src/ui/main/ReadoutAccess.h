#pragma once

// What a screen reader gets of the main window's results: the cylinder surface describes the
// readouts it shows (with their units, in the interface's language), the PV surface its scale and
// current point, the track bars their value in their unit and the settings readouts under
// «Авто-С» their numbers. The texts are made when a reader asks for them, from the rows of the
// readouts' table the tick draws; the readouts are announced (Announce.h) on pause, step,
// run to the next stroke, reset, every few seconds while running and on «Справка → Прочитать
// показания» (Ctrl+I); a resume says «Пуск». The frames around them are named by what they
// surround. With no accessibility client active nothing is computed or sent.

#include "session/TimeControl.h"

#include <QAccessible>
#include <QObject>
#include <QString>

class QAction;
class QTimer;
class TMainForm;

class TReadoutAccess : public QObject, public QAccessible::ActivationObserver {
    Q_OBJECT
public:
    explicit TReadoutAccess(TMainForm& Form);
    ~TReadoutAccess() override;

    // «Прочитать показания», Ctrl+I, in «Справка».
    QAction* ReadAction = nullptr;

    // The readouts as one sentence: «Температура 656 K, давление 12 атм, …, такт: Сжатие».
    QString ReadoutText() const;
    // The PV diagram's scale and its current point.
    QString DiagramText() const;
    // A track bar's value in its unit («Опережение зажигания: 30 %»); empty for another widget.
    QString TrackBarText(const QObject* Bar) const;
    // What one position of a track bar is in its unit: 10 % for «Д» and «Г», a step for «С»;
    // on the test bench 6° for «Д» and 0.1 atm for «Г».
    double TrackBarUnit(const QObject* Bar) const;

    // Tells a reader the readouts now (Announce.h).
    void Announce();
    // While running, the readouts are announced at most this often.
    static constexpr int RunningInterval = 3000;

    void accessibilityActiveChanged(bool Active) override;

private:
    void ModeChanged();
    void AnnounceLater();
    void Say(const QString& Text);

    TMainForm& FForm;
    QTimer* FRunning = nullptr;
    TTimeControl::TMode FLastMode = TTimeControl::TMode::Running;
    // Whether an accessibility client listens, as Qt last told.
    bool FActive = false;
};

// Made once per main window, after its texts are installed; owned by the window.
TReadoutAccess& InstallReadoutAccess(TMainForm& Form);
