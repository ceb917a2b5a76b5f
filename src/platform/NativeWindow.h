#pragma once
// What differs per platform about the host's native windows and display.

#include "core/Result.h"

class QWidget;

namespace tovik::native {

// Whether a display can be opened at all; Qt would abort without one.
Status checkDisplay();

// Makes a not-yet-created top-level widget a motion board: stacked above every
// application window, never in a taskbar, pager or window switcher, and able
// to let clicks through to the windows below.
void prepareBoardWindow(QWidget* window);

// Clear background, not opaque, no shadow; an error where there is no native window.
Status clearNativeBackground(QWidget* window);

// How far a reset board moves below its monitor's top edge, in logical points.
double boardResetOffsetPoints();

// Keeps the application out of the Dock and the application switcher.
void becomeAccessoryApplication();

} // namespace tovik::native
