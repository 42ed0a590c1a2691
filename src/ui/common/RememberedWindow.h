// A window remembered open between runs, as the cycle and journal windows are.
#pragma once

#include "ui/common/Settings.h"

class QWidget;

// Closing Window by itself stores Key as false; quitting, which closes Main first and Window
// after it, leaves Key as it was, so the window opens again at the next start. (Opening the
// window stores true: its Open does that.)
void RememberClosing(QWidget& Window, QWidget& Main, const TSettingKey<bool>& Key);
