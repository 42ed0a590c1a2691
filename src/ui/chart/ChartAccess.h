#pragma once

// What a screen reader gets of the chart window: the chart is named after its tab and
// described in words, series by series (the model's points, the ideal cycle, the temperatures)
// and the «сейчас» point of the main window's setting.

#include <QString>

class TGraphForm;

// «График КПД» or «График температуры», as the current tab.
QString ChartName(const TGraphForm& Form);
// The series shown on the current tab, point by point, then the «сейчас» point.
QString ChartDescription(const TGraphForm& Form);

// Keeps the chart's name and description up to date; once per window.
void InstallChartAccess(TGraphForm& Form);
