#pragma once
// What differs per platform about the host's native windows and display.

#include "core/Monitor.h"
#include "core/Result.h"

#include <cstddef>
#include <memory>

class QWidget;

namespace tovik {
class DirectDrawing;
class ScreenShownWatch;
}

namespace tovik::native {

// Whether a display can be opened at all; Qt would abort without one.
Status checkDisplay();

// Chooses how the toolkit talks to the display, where the platform's default
// costs more for overlay frames. Call before the application object exists.
void tuneToolkitForDisplay();

// Makes a not-yet-created top-level widget a motion board: stacked above every
// application window, never in a taskbar, pager or window switcher, and able
// to let clicks through to the windows below.
void prepareBoardWindow(QWidget* window);

// Puts back what the toolkit resets on a board's native window whenever its
// flags change (macOS: the level above the menu bar, every Space and beside
// full-screen apps, shown while the application is inactive). Call once the
// native window exists and after each change of its flags.
void keepBoardAboveEverything(QWidget* window);

// When every pixel of the window's backing store is clear, gives the store's
// memory back to the system; the pixels stay clear. Returns whether it did.
bool releaseClearBackingStore(QWidget* window);

// The same for a buffer: when all its bytes are zero, gives its whole pages
// back (they read as zero again). Returns whether it did.
bool releaseClearPages(const unsigned char* bytes, std::ptrdiff_t size);

// Gives the memory of a hidden window's backing store back to the system,
// whatever it showed: its pixels read as clear afterwards, so the whole
// window must be painted again before it is shown. Returns whether it did.
bool releaseBackingStore(QWidget* window);

// Drawing straight onto the pixels of a translucent top-level window (X11:
// the display server blends the shapes, the toolkit's server-side copy of its
// backing store puts its pixels back); null where the platform has none.
std::unique_ptr<DirectDrawing> createDirectDrawing(QWidget* window);
// Tells when the screen shows a frame the top-level `window` has just flushed
// (X11: the root window's damage); null where the platform cannot tell.
std::unique_ptr<ScreenShownWatch> createScreenShownWatch(QWidget* window);

// Clear background, not opaque, no shadow; an error where there is no native window.
Status clearNativeBackground(QWidget* window);

// How far a reset board moves below its monitor's top edge, in logical points
// (macOS: the menu bar's height on that screen).
double boardResetOffsetPoints(const Monitor& monitor);

// Installs an empty application menu; an error when it cannot be built or installed.
Status installEmptyApplicationMenu();

// Keeps the application out of the Dock and the application switcher.
void becomeAccessoryApplication();

// Makes the application the active one, for a window the user asked to see
// and type into (the settings window, the drawing sheet); boards kept on top
// never call it.
void bringApplicationForward();

// Gives a board the input focus now, from whichever window holds it. No
// window manager focuses a board, and a focus change that another program
// made just before outranks the toolkit's own request (X11: the request
// carries the server's current time, which no earlier change outranks).
void focusBoard(QWidget* window);

// Whether keys typed now go to the window; otherwise an error that says
// where they go instead (another window has the focus, or another program
// holds the whole keyboard).
Status checkKeyboard(QWidget* window);

} // namespace tovik::native
