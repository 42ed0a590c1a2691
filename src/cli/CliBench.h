#pragma once

// carb-engine-cli --model bench: every command on the test bench model, with its speed, burn
// duration and parts by name; --advance in degrees and --throttle as the intake pressure.

#include <ostream>
#include <string>
#include <vector>

// Whether Args choose the bench model (--model bench anywhere after the command).
bool UsesBenchModel(const std::vector<std::string>& Args);

// Runs Args on the bench model; the exit status as RunCli's.
int RunBenchCli(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err);

// The usage text's part on the bench model.
std::string BenchUsage();
