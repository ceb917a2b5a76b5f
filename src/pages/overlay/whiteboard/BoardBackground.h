#pragma once
// What lies behind the strokes of a sheet: nothing (the desktop shows
// through), or an opaque white or black board to sketch on.

#include <QColor>

#include <optional>

namespace tovik {

enum class BoardBackground { None, White, Black };

// The background after the key for `pressed` (White or Black): that board,
// or the transparent sheet again when it was already on.
BoardBackground toggledBackground(BoardBackground current, BoardBackground pressed);

// The board's colour; nothing for the transparent sheet.
std::optional<QColor> backgroundColour(BoardBackground background);

} // namespace tovik
