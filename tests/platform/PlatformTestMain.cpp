// The platform tests run under one application object of our own kind, headless.
#include "Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TApplication App(argc, argv);
    // Tests that expect a report install their own reporter; any other report is a fault.
    TApplication::SetErrorReporter([](const QString& Text) {
        ADD_FAILURE() << "unexpected error report: " << Text.toStdString();
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
