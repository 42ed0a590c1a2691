#pragma once

// The words every window says the model options with, in the current language: the caption
// under the scene, the chart's title, the cycle window's notes and pins, the journal's table and
// page. A model option that is no preset is said by its switches.

#include "engine/EngineOptions.h"

#include <QString>

namespace ModelTexts {

// «как задано», «уточнённая», or the switches that are on: «точные адиабаты + свободный выпуск».
QString Model(const TEngineOptions& Options);
// «одноатомный газ», «воздух».
QString Gas(TGas Gas);
// «одноатомный (γ = 5/3)», «воздух (γ = 1,4)».
QString GasWithGamma(TGas Gas);
// «Модель: как задано · газ: одноатомный (γ = 5/3)».
QString Describe(const TEngineOptions& Options);

} // namespace ModelTexts
