#pragma once
// Where the settings page's controls are on the screen, for diagnostics: a
// debug line of the page's console (off unless the rule
// "tovik.console.debug=true" enables it) that scripts driving the window read
// instead of guessing the layout.

class QWidget;

namespace tovik {

// Writes "Control geometry: {"<object name>": [x, y, width, height], ...}" for
// `root` and every visible widget under it that has an object name, in
// global logical pixels, once the pending layout work has run. Does nothing
// while the debug line is off.
void logControlGeometry(QWidget* root);

} // namespace tovik
