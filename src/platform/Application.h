#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>

// The error report's text: the message with "." appended when its last character sorts after ".".
QString ErrorReportText(const QString& Message);

// The application object: an exception escaping an event handler is reported and the loop goes on.
class TApplication : public QApplication {
    Q_OBJECT
public:
    using TErrorReporter = std::function<void(const QString& Text)>;

    TApplication(int& Argc, char** Argv);
    bool notify(QObject* Receiver, QEvent* Event) override;

    // Reports an error: a modal critical message box unless a reporter was set.
    static void HandleException(const std::exception& Error);
    // Replaces the message box (tests); an empty function restores it.
    static void SetErrorReporter(TErrorReporter Reporter);
    // Whether a report is being shown (the frame timer holds its ticks meanwhile).
    static bool Reporting();
};

// Runs Handler; an exception escaping it is reported and swallowed. Wrap every slot and timer
// callback in it: exceptions must not unwind through Qt's frames.
void CallHandler(const std::function<void()>& Handler);
