#pragma once

// Runs carb-engine-cli in process and keeps what it printed.

#include "cli/CliApp.h"

#include <sstream>
#include <string>
#include <vector>

struct TRun {
    int Status;
    std::string Out;
    std::string Err;
};

inline TRun RunTool(std::vector<std::string> Args) {
    std::ostringstream Out, Err;
    const int Status = RunCli(Args, Out, Err);
    return {Status, Out.str(), Err.str()};
}
