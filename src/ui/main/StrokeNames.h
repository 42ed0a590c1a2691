#pragma once

// The stroke captions, indexed by the stroke number; translated in the main window's context
// (TMainForm::tr, or QCoreApplication::translate("TMainForm", ...)).

#include <array>
#include <string>

extern const std::array<std::string, 5> StrokeNames;
