#pragma once

// Reading back what a recording wrote, and the command-line lines it is compared with.

#include "cli/CliApp.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> Lines(const std::string& Text) {
    std::vector<std::string> Result;
    std::istringstream In(Text);
    for (std::string Line; std::getline(In, Line);) {
        Result.push_back(Line);
    }
    return Result;
}

// The whole file, or nothing when it cannot be read.
inline std::string ReadAll(const QString& Path) {
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll().toStdString() : std::string();
}

// A line without its last Count comma-separated fields.
inline std::string DropFields(std::string Line, int Count) {
    for (int I = 0; I < Count; ++I) {
        Line.erase(Line.rfind(','));
    }
    return Line;
}

// The lines carb-engine-cli prints for Args; a failed run fails the test.
inline std::vector<std::string> Cli(const std::vector<std::string>& Args) {
    std::ostringstream Out, Err;
    EXPECT_EQ(RunCli(Args, Out, Err), ExitOk) << Err.str();
    return Lines(Out.str());
}
