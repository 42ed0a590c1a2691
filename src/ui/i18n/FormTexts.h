#pragma once

// The texts of the two windows in the chosen language, and what assistive technology reads:
// every control, both drawing surfaces and the chart get an accessible name and description, and
// each track bar's description follows its position with its unit. Texts the windows draw or
// set while they run (readouts, stroke captions, the series title) are translated where they
// are made; these functions set again what the windows' construction set once.

class TGraphForm;
class TMainForm;

void InstallMainFormTexts(TMainForm& Form);
void InstallGraphFormTexts(TGraphForm& Form);
