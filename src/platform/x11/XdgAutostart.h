#pragma once
// The login item of an XDG desktop: a desktop entry in the user's autostart
// folder, "$XDG_CONFIG_HOME/autostart/<identifier>.desktop". The session
// starts it unless the entry says Hidden=true.

#include <QByteArray>
#include <QString>

namespace tovik::xdg {

// "$XDG_CONFIG_HOME/autostart", or "<home>/.config/autostart" when the
// variable is unset, empty or not an absolute path.
QString autostartDirectory(const QString& xdgConfigHome, const QString& home);

// One argument of an Exec key as the Desktop Entry Specification reads it:
// quoted where it holds a reserved character, field-code percent signs
// doubled, then escaped as a string value.
QString execArgument(const QString& argument);

// The autostart entry that starts `executablePath` with no arguments.
QByteArray autostartEntry(const QString& name, const QString& executablePath);

// Whether the [Desktop Entry] group of an entry holds Hidden=true.
bool isHidden(const QByteArray& entry);

} // namespace tovik::xdg
