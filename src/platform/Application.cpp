/*
 * Catches exceptions that escape Qt event delivery or a wrapped handler and shows them through the
 * installed reporter or a modal box. Both notify and CallHandler end in HandleException, which
 * holds ReportDepth above zero while it runs.
 */
#include "platform/Application.h"

#include "runtime/Exception.h"

#include <QMessageBox>

namespace {

TApplication::TErrorReporter& Reporter() {
    static TApplication::TErrorReporter Instance;
    return Instance;
}

// A depth, not a flag: the modal box runs its own event loop, so a second report can start and end
// inside the first.
int ReportDepth = 0;

// Counts the reports in progress, also when a reporter throws.
class TReportScope {
public:
    TReportScope() { ++ReportDepth; }
    ~TReportScope() { --ReportDepth; }
    TReportScope(const TReportScope&) = delete;
    TReportScope& operator=(const TReportScope&) = delete;
};

} // namespace

QString ErrorReportText(const QString& Message) {
    // "Failed" gains a full stop, as "d" sorts after "."; "Failed!" stays, as "!" sorts before it.
    if (!Message.isEmpty() && Message.back() > QLatin1Char('.')) {
        return Message + QLatin1Char('.');
    }
    return Message;
}

TApplication::TApplication(int& Argc, char** Argv)
    : QApplication(Argc, Argv) {}

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const std::exception& Error) {
        HandleException(Error);
    } catch (...) {
        HandleException(Exception("Unknown error"));
    }
    return false;
}

void TApplication::HandleException(const std::exception& Error) {
    const TReportScope Scope;
    const QString Text = ErrorReportText(QString::fromUtf8(Error.what()));
    if (Reporter()) {
        Reporter()(Text);
        return;
    }
    QMessageBox Box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), Text,
                    QMessageBox::Ok);
    Box.exec();
}

// The parameter hides the function Reporter, hence the leading ::.
void TApplication::SetErrorReporter(TErrorReporter Reporter) { ::Reporter() = std::move(Reporter); }

bool TApplication::Reporting() { return ReportDepth > 0; }

void CallHandler(const std::function<void()>& Handler) {
    try {
        Handler();
    } catch (const std::exception& Error) {
        TApplication::HandleException(Error);
    } catch (...) {
        TApplication::HandleException(Exception("Unknown error"));
    }
}
