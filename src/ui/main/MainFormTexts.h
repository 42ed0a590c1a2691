#pragma once

// The main window's texts in the chosen language, and what assistive technology reads: every
// control and both drawing surfaces get an accessible name and description, and each track
// bar's description follows its position with its unit. Texts the window draws while it runs
// (readouts, stroke captions) are translated where they are made; this sets again what the
// window's construction set once. The chart window's are in ui/chart/GraphFormTexts.h.

class TMainForm;

void InstallMainFormTexts(TMainForm& Form);
// The track bars' hints of the model in force (the test bench's say degrees and atmospheres).
void ShowModelTexts(TMainForm& Form);
