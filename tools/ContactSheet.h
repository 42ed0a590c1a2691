#pragma once

#include <QImage>

// An overview of all pictures, enlarged without smoothing, with their names.
QImage DrawContactSheet();

// The pictures put together as the simulator's cylinder shows them: the piston half-way down,
// a few flames, the spark at its brightest, the intake arrow shown.
QImage DrawTestScene();
