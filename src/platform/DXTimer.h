#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <functional>

class QTimer;

// The frame timer: ticks at most every Interval ms, only while the application is active (when
// ActiveOnly), and measures the frame rate over windows of at least 1000 ms.
class TDXTimer : public QObject {
    Q_OBJECT
public:
    using TClock = std::function<qint64()>; // milliseconds
    using TActiveProbe = std::function<bool()>;

    explicit TDXTimer(QObject* Parent = nullptr);
    ~TDXTimer() override;

    int Interval = 50;
    bool ActiveOnly = true;
    int MaxLag = 10;
    // The first tick comes once the event loop runs even while the application is inactive, so
    // a window's surfaces are drawn before it is first activated.
    bool FirstTickWhenInactive = false;
    std::function<void(TDXTimer& Sender, int LagCount)> OnTimer;

    bool Enabled() const;
    void SetEnabled(bool Value);
    // ActiveOnly, taking effect at once (running in the background).
    void SetActiveOnly(bool Value);
    // Timer events per second over the last closed window; 0 until the first window closes.
    int FrameRate() const;
    // Replaces the clock (tests); an empty function restores the default.
    void SetClock(TClock Clock);
    // Replaces the "application is active" test (tests); an empty function restores the default.
    void SetActiveProbe(TActiveProbe Probe);
    // One idle pass: ticks when enabled, active and at least Interval ms have passed since the
    // previous tick started (or there was none).
    void Poll();
    // Timer events so far.
    int TickCount() const;

private:
    qint64 Now() const;
    bool ApplicationActive() const;
    // Whether the application's activity lets the timer tick now.
    bool ActivityAllows() const;
    bool MayTick() const;
    void Tick(qint64 Time);
    void CountFrame(qint64 Time);
    void OnTimeout();
    // Arms the single-shot timer for when the next tick is due; nothing is armed while the timer
    // may not tick.
    void Schedule();

    bool FEnabled = true;
    TClock FClock;
    TActiveProbe FActiveProbe;
    QElapsedTimer FElapsed;
    QTimer* FTimer = nullptr;
    bool FTicked = false;
    qint64 FLastTick = 0;
    int FTickCount = 0;
    bool FWindowOpen = false;
    qint64 FWindowStart = 0;
    int FWindowFrames = 0;
    int FFrameRate = 0;
};
