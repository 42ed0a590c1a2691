#pragma once

// The program's windows for the tests (ProgramTestSupport.h), with the cycle window's
// definition for those that look into it.

#include "ProgramTestSupport.h"

#include "ui/cycle/CycleWindow.h"
