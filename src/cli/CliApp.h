#pragma once

// carb-engine-cli: the engine without a window, for teachers, scripts and checks.
// Output is CSV with a header row, "." as decimal separator and reals in 21 significant
// digits, so that every extended value reads back exactly.

#include <ostream>
#include <string>
#include <vector>

// Exit statuses.
inline constexpr int ExitOk = 0;
inline constexpr int ExitFault = 1; // the model raised an error while running
inline constexpr int ExitUsage = 2; // bad command line; nothing was written to Out

// Runs the command line Args (without the program name). Writes results to Out and one line
// per error to Err.
int RunCli(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err);

// The text of --help.
const std::string& CliUsage();
