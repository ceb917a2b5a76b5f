#pragma once
// The end of the process when the display server goes away: every window is
// gone with it, so the process ends with exit status 1 and one line on
// stderr. Only the main thread ends it, and only once; whatever else notices
// the loss leaves the end to it.

namespace tovik::native {

// Takes over the display connection's failure paths (the toolkit's and the
// display library's) so that they end in endForLostDisplay(). Call on the
// main thread once the application object exists.
void endProcessOnDisplayLoss();

// Called on the main thread: writes the one line and ends the process with
// exit status 1. On any other thread it waits for the main thread's end.
[[noreturn]] void endForLostDisplay();

} // namespace tovik::native
