/*
 * Checks how an exception that escapes a handler becomes an error report and the program carries
 * on. HandleException, CallHandler and the application's event delivery all lead to one
 * replaceable reporter, which receives the message after a full stop has been added where needed.
 * The tests swap in their own reporter through a guard or a collector that lasts for one scope.
 * While the reporter runs, Reporting() is true and the frame timer holds its ticks.
 */
#include "platform/Application.h"

#include "PlatformTestSupport.h"

#include "platform/DXTimer.h"
#include "runtime/Exception.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

struct TReportTextCase {
    const char* Message;
    const char* Expected;
};

class ApplicationTest_ErrorReportText : public ::testing::TestWithParam<TReportTextCase> {};

// The last character decides: a full stop is added only if its code is above that of the full stop
// itself, 0x2E.
TEST_P(ApplicationTest_ErrorReportText, AppendsFullStopOnlyAfterCharactersSortingAfterIt) {
    const TReportTextCase& Case = GetParam();
    EXPECT_EQ(ErrorReportText(QString::fromUtf8(Case.Message)), QString::fromUtf8(Case.Expected));
}

// The cases sit on both sides of that limit: "-" is 0x2D and gets nothing, "/" is 0x2F and gets a
// full stop, as do digits and letters. A full stop inside the message does not count, and an empty
// message stays empty.
INSTANTIATE_TEST_SUITE_P(
    Messages, ApplicationTest_ErrorReportText,
    ::testing::Values(TReportTextCase{"Двигатель заблокирован.Error in PROCESS",
                                      "Двигатель заблокирован.Error in PROCESS."},
                      TReportTextCase{"Двигатель заблокирован", "Двигатель заблокирован."},
                      TReportTextCase{"Invalid floating point operation",
                                      "Invalid floating point operation."},
                      TReportTextCase{"Image 'X' not found", "Image 'X' not found."},
                      TReportTextCase{"Ошибка!", "Ошибка!"},
                      TReportTextCase{"Done....", "Done...."}, TReportTextCase{"Done.", "Done."},
                      TReportTextCase{"(see log)", "(see log)"},
                      TReportTextCase{"code -", "code -"}, TReportTextCase{"path /", "path /."},
                      TReportTextCase{"value 0", "value 0."}, TReportTextCase{"", ""}));

TEST(ApplicationTest_HandleException, GivesTheReporterTheMessageWithItsFullStop) {
    TReportCollector Collector;
    TApplication::HandleException(Exception("Двигатель заблокирован"));
    // A standard exception takes the same path as the program's own Exception, full stop included.
    TApplication::HandleException(std::runtime_error("plain"));
    EXPECT_EQ(Collector.Reports, QStringList({QString::fromUtf8("Двигатель заблокирован."),
                                              QStringLiteral("plain.")}));
}

TEST(ApplicationTest_HandleException, IsReportingOnlyWhileTheReportIsUp) {
    bool SeenDuring = false;
    // The reporter is called from inside HandleException, so it can sample the flag in the middle
    // of a report. The check after the call shows that the flag is dropped again.
    TErrorReportGuard Guard([&](const QString&) { SeenDuring = TApplication::Reporting(); });
    TApplication::HandleException(Exception("x"));
    EXPECT_TRUE(SeenDuring);
    EXPECT_FALSE(TApplication::Reporting());
}

// Whichever way a test leaves a guard's scope, a later report is a failure, never a message box.
TEST(ApplicationTest_ErrorReportGuard, PutsTheFailingReporterBackOnEveryWayOut) {
    int Seen = 0;
    const auto Reporter = [&](const QString&) { ++Seen; };
    // The lambda gives the early return a scope of its own, so the guard is left that way while
    // the test goes on.
    [&] {
        const TErrorReportGuard Guard(Reporter);
        TApplication::HandleException(Exception("inside"));
        return; // as a failed ASSERT returns
    }();
    try {
        const TErrorReportGuard Guard(Reporter);
        // Leaves the second guard by stack unwinding. Nothing is reported under it, so Seen stays
        // at 1.
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(Seen, 1);
    // With no guard in force, a report is itself a test failure. The macro expects that failure
    // and its text, so this test passes only if the failing reporter is back.
    EXPECT_NONFATAL_FAILURE(TApplication::HandleException(Exception("stray")),
                            "unexpected error report: stray.");
}

TEST(ApplicationTest_CallHandler, ReportsAnEscapedExceptionAndCarriesOn) {
    TReportCollector Collector;
    int Reached = 0;
    CallHandler([&] {
        ++Reached;
        throw Exception("Floating point overflow");
    });
    // An int carries no message, so the report falls back to a fixed text.
    CallHandler([] { throw 42; });
    CallHandler([&] { ++Reached; });
    // The first and third handlers each count once; the third runs only because neither exception
    // got out of CallHandler.
    EXPECT_EQ(Reached, 2);
    EXPECT_EQ(Collector.Reports, QStringList({QStringLiteral("Floating point overflow."),
                                              QStringLiteral("Unknown error.")}));
}

TEST(ApplicationTest_CallHandler, ReportsNothingWhenTheHandlerSucceeds) {
    TReportCollector Collector;
    bool Ran = false;
    CallHandler([&] { Ran = true; });
    EXPECT_TRUE(Ran);
    EXPECT_TRUE(Collector.Reports.isEmpty());
}

// Throws from its event handler for user events, counts the others it is sent.
class TThrowingObject : public QObject {
public:
    int Delivered = 0;
    // Three user event types choose the outcome: the first throws an Exception, the next an int,
    // and the third is counted and accepted. Everything else goes to QObject as usual.
    bool event(QEvent* Event) override {
        if (Event->type() == QEvent::User) {
            throw Exception("Ошибка в обработчике");
        }
        if (Event->type() == QEvent::Type(QEvent::User + 1)) {
            throw 7;
        }
        if (Event->type() == QEvent::Type(QEvent::User + 2)) {
            ++Delivered;
            return true;
        }
        return QObject::event(Event);
    }
};

TEST(ApplicationTest_Notify, TheApplicationObjectIsOurs) {
    // Qt delivers events through the notify method of the application object, so the tests below
    // mean something only if that object is a TApplication.
    ASSERT_NE(qobject_cast<TApplication*>(QCoreApplication::instance()), nullptr);
}

TEST(ApplicationTest_Notify, CatchesAnExceptionFromAnEventHandlerAndReturnsFalse) {
    TReportCollector Collector;
    TThrowingObject Target;
    QEvent Throwing(QEvent::User);
    // sendEvent delivers at once and returns what notify returns, so false here comes from the
    // caught exception. The event may live on the stack because nothing is queued.
    EXPECT_FALSE(QCoreApplication::sendEvent(&Target, &Throwing));
    QEvent Unknown(QEvent::Type(QEvent::User + 1));
    EXPECT_FALSE(QCoreApplication::sendEvent(&Target, &Unknown));
    QEvent Fine(QEvent::Type(QEvent::User + 2));
    EXPECT_TRUE(QCoreApplication::sendEvent(&Target, &Fine));
    EXPECT_EQ(Target.Delivered, 1);
    EXPECT_EQ(Collector.Reports, QStringList({QString::fromUtf8("Ошибка в обработчике."),
                                              QStringLiteral("Unknown error.")}));
}

TEST(ApplicationTest_Notify, TheEventLoopCarriesOnAfterAThrowingHandler) {
    TReportCollector Collector;
    TThrowingObject Target;
    QEventLoop Loop;
    // Posted events belong to Qt's queue, which deletes them after delivery, so they must be made
    // with new.
    QCoreApplication::postEvent(&Target, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&Target, new QEvent(QEvent::Type(QEvent::User + 2)));
    // A zero timer fires once the events already queued have been handled, so both posted events
    // reach Target before the loop quits.
    QTimer::singleShot(0, &Loop, &QEventLoop::quit);
    Loop.exec();
    EXPECT_EQ(Target.Delivered, 1);
    EXPECT_EQ(Collector.Reports.size(), 1);
}

TEST(ApplicationTest_Reporting, TheFrameTimerHoldsItsTicksWhileAReportIsUp) {
    // A clock moved by hand, so the outcome does not depend on real time.
    qint64 Clock = 0;
    TDXTimer Timer;
    Timer.SetClock([&] { return Clock; });
    Timer.SetActiveProbe([] { return true; });
    int Ticks = 0;
    Timer.OnTimer = [&](TDXTimer&, int) { ++Ticks; };
    // Declared after Clock and Timer, which its reporter refers to, so it is destroyed before
    // them.
    TErrorReportGuard Guard([&](const QString&) {
        Clock = 100;
        Timer.Poll(); // a nested loop would poll like this while the report is shown
    });
    TApplication::HandleException(Exception("x"));
    EXPECT_EQ(Ticks, 0);
    // The clock still reads 100, so the tick held back during the report arrives now, and only
    // once.
    Timer.Poll();
    EXPECT_EQ(Ticks, 1);
}

} // namespace
