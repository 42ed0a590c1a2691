#pragma once

// carb-engine-cli lab: the installed lab works, the check of a lab file, and the model's answers
// for one.

#include <ostream>
#include <string>
#include <vector>

// lab list | lab check FILE | lab answers FILE (Args without the program name, from "lab"):
// the exit status, 2 for a bad command line or a file that is not a lab (one line on Err per
// fault).
int RunLabCommand(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err);

// The lines of --help about lab.
const std::string& LabUsage();

// The folder lab list reads: $CARB_ENGINE_LABS when set, otherwise the installed labs.
std::string LabFolder();
