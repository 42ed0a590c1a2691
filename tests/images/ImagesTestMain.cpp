// The pictures' tests, run headless. ctest passes --generated=DIR, the folder the generator
// has just drawn into, for the check that the committed pictures are still its output.
#include "ImagesTestSupport.h"

#include <QGuiApplication>

#include <cstring>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    constexpr const char* Option = "--generated=";
    for (int I = 1; I < argc; ++I) {
        if (std::strncmp(argv[I], Option, std::strlen(Option)) == 0) {
            SetGeneratedDir(QString::fromLocal8Bit(argv[I] + std::strlen(Option)));
        }
    }
    QGuiApplication App(argc, argv);
    return RUN_ALL_TESTS();
}
