#include "platform/DXTimer.h"

#include "platform/Application.h"
#include "runtime/Extended.h"

#include <QGuiApplication>
#include <QTimer>

#include <algorithm>

namespace {

// A frame-rate window closes at the first tick at least this long after it opened.
constexpr qint64 RateWindowMs = 1000;

} // namespace

TDXTimer::TDXTimer(QObject* Parent)
    : QObject(Parent)
    , FTimer(new QTimer(this)) {
    FElapsed.start();
    FTimer->setSingleShot(true);
    FTimer->setTimerType(Qt::PreciseTimer);
    connect(FTimer, &QTimer::timeout, this, &TDXTimer::OnTimeout);
    if (auto* App = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(App, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState) { Schedule(); });
    }
    // Armed once the event loop runs, so settings made right after construction take effect.
    QTimer::singleShot(0, this, [this] { Schedule(); });
}

TDXTimer::~TDXTimer() = default;

bool TDXTimer::Enabled() const { return FEnabled; }

void TDXTimer::SetEnabled(bool Value) {
    FEnabled = Value;
    Schedule();
}

void TDXTimer::SetActiveOnly(bool Value) {
    ActiveOnly = Value;
    Schedule();
}

int TDXTimer::FrameRate() const { return FFrameRate; }

void TDXTimer::SetClock(TClock Clock) { FClock = std::move(Clock); }

void TDXTimer::SetActiveProbe(TActiveProbe Probe) { FActiveProbe = std::move(Probe); }

int TDXTimer::TickCount() const { return FTickCount; }

qint64 TDXTimer::Now() const { return FClock ? FClock() : FElapsed.elapsed(); }

bool TDXTimer::ApplicationActive() const {
    if (FActiveProbe) {
        return FActiveProbe();
    }
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

bool TDXTimer::ActivityAllows() const {
    return !ActiveOnly || ApplicationActive() || (FirstTickWhenInactive && !FTicked);
}

bool TDXTimer::MayTick() const {
    // While an error report is up, ticking on would only stack up further reports.
    return FEnabled && ActivityAllows() && !TApplication::Reporting();
}

void TDXTimer::Poll() {
    if (!MayTick()) {
        return;
    }
    const qint64 Time = Now();
    if (FTicked && Time - FLastTick < Interval) {
        return;
    }
    Tick(Time);
}

void TDXTimer::Tick(qint64 Time) {
    int LagCount = 1;
    if (FTicked && Interval > 0) {
        const qint64 Intervals = (Time - FLastTick) / Interval;
        LagCount = static_cast<int>(std::clamp<qint64>(Intervals, 1, std::max(1, MaxLag)));
    }
    FTicked = true;
    FLastTick = Time;
    ++FTickCount;
    CountFrame(Time);
    if (OnTimer) {
        CallHandler([&] { OnTimer(*this, LagCount); });
    }
}

void TDXTimer::CountFrame(qint64 Time) {
    if (!FWindowOpen) {
        FWindowOpen = true;
        FWindowStart = Time;
        FWindowFrames = 0;
    } else if (Time - FWindowStart >= RateWindowMs) {
        const qint64 Length = Time - FWindowStart;
        FFrameRate = static_cast<int>(Round(static_cast<Extended>(FWindowFrames) * 1000 / Length));
        FWindowStart = Time;
        FWindowFrames = 0;
    }
    // This event opens or belongs to the current window.
    ++FWindowFrames;
}

void TDXTimer::OnTimeout() {
    Poll();
    Schedule();
}

void TDXTimer::Schedule() {
    if (!FEnabled || !ActivityAllows()) {
        FTimer->stop(); // re-armed by SetEnabled or when the application becomes active
        return;
    }
    qint64 Wait = 0;
    if (FTicked) {
        Wait = std::clamp<qint64>(FLastTick + Interval - Now(), 0, std::max(Interval, 0));
    }
    if (TApplication::Reporting()) {
        Wait = std::max<qint64>(Wait, Interval); // look again later
    }
    // A zero or negative interval still waits a millisecond: never a busy loop.
    FTimer->start(static_cast<int>(std::max<qint64>(Wait, Interval > 0 ? 0 : 1)));
}
