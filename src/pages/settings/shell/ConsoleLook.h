#pragma once
// The settings page's fixed look, the same on every system: the light colour
// scheme whatever the system's, and the page's font stack.

class QWidget;

namespace tovik {

// Gives `view` and everything inside it the page's palette and font.
void applyConsoleLook(QWidget* view);

} // namespace tovik
