#pragma once
// The per-user folder where the application keeps its files.

#include <QString>

namespace tovik {

// Linux: $XDG_DATA_HOME/<identifier>, or ~/.local/share/<identifier> when that
// variable is unset or not an absolute path. macOS:
// ~/Library/Application Support/<identifier>. The folder may not exist yet;
// whoever writes the first file creates it.
QString applicationDataDirectory(const QString& identifier);

} // namespace tovik
