#pragma once

// Reading back what a recording wrote, and the command-line lines it is compared with.

#include "FileTestSupport.h"

#include "cli/CliApp.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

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
