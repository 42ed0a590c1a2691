// The style's small parts (check and radio indicators, scroll bars, menu icons) at the program's
// zoom: fonts alone leave a 13-pixel box beside 18-point text on a projector.
#pragma once

// Puts a style over the application's own that scales those metrics by ApplicationZoom(); once,
// the first time the program is zoomed, so that at 100 % nothing differs from the plain style.
void InstallZoomStyle();
