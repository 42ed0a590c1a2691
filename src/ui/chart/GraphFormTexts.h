#pragma once

// The chart window's texts in the chosen language, and what assistive technology reads of it:
// the tabs, the mode buttons and the chart get an accessible name and description. The series
// title is translated where it is made; this sets again what the window's construction set once.

class TGraphForm;

void InstallGraphFormTexts(TGraphForm& Form);
