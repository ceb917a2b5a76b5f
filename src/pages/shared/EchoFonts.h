#pragma once
// The bubble's font: Fira Code (the system's faces where Debian's package is
// installed, else the copy carried with the program), with the system's Noto
// CJK and Noto Sans for the labels Fira Code has no glyphs for.

#include <QFont>

namespace tovik {

inline constexpr int kEchoFontPx = 48;

// Registers the Fira Code faces once per process (later calls do
// nothing); needs a QGuiApplication. Returns whether "Fira Code" is available.
bool loadEchoFonts();

// "Fira Code" 48 px bold with its fallbacks; loads the fonts first.
QFont echoFont();

} // namespace tovik
