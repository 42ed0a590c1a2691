// One application object for a GUI test program, run headless.
#include "platform/Application.h"
#include "support/ErrorReportGuard.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TApplication App(argc, argv);
    // Tests never read or write the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    // A test that expects an error report installs its own reporter; any other report is a fault.
    TApplication::SetErrorReporter(ReportUnexpected);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
