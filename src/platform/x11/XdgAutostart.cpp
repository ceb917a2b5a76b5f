#include "XdgAutostart.h"

#include "platform/LoginItem.h"
#include "platform/common/FileLoginItem.h"

#include <QDir>
#include <QStringList>

#include <algorithm>

namespace tovik {
namespace xdg {
namespace {

// Escapes of the string value type; applied after the Exec quoting.
QString escapeString(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\r': out += QLatin1String("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

QString autostartDirectory(const QString& xdgConfigHome, const QString& home) {
    const QString base = QDir::isAbsolutePath(xdgConfigHome)
                             ? xdgConfigHome
                             : home + QStringLiteral("/.config");
    return QDir::cleanPath(base + QStringLiteral("/autostart"));
}

QString execArgument(const QString& argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    const bool quote = argument.isEmpty() ||
                       std::any_of(argument.begin(), argument.end(),
                                   [](QChar c) { return reserved.contains(c); });
    QString quoted;
    if (quote) {
        quoted += QLatin1Char('"');
        for (const QChar c : argument) {
            // Inside quotes these four keep their meaning only when escaped.
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                quoted += QLatin1Char('\\');
            quoted += c;
        }
        quoted += QLatin1Char('"');
    } else {
        quoted = argument;
    }
    quoted.replace(QLatin1Char('%'), QLatin1String("%%"));
    return escapeString(quoted);
}

QByteArray autostartEntry(const QString& name, const QString& executablePath) {
    const QStringList lines{
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Version=1.0"),
        QStringLiteral("Name=") + escapeString(name),
        QStringLiteral("Exec=") + execArgument(executablePath),
        QStringLiteral("Terminal=false"),
        QStringLiteral("X-GNOME-Autostart-enabled=true"),
    };
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

bool isHidden(const QByteArray& entry) {
    bool inMainGroup = false;
    for (const QByteArray& raw : entry.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup)
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals < 0 || line.left(equals).trimmed() != "Hidden")
            continue;
        return line.mid(equals + 1).trimmed() == "true";
    }
    return false;
}

} // namespace xdg

std::unique_ptr<LoginItem> createLoginItem(const QString& identifier, const QString& name,
                                           const QString& executablePath) {
    const QString folder =
        xdg::autostartDirectory(qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::homePath());
    return std::make_unique<FileLoginItem>(
        folder + QLatin1Char('/') + identifier + QStringLiteral(".desktop"),
        xdg::autostartEntry(name, executablePath),
        [](const QByteArray& content) { return !xdg::isHidden(content); });
}

} // namespace tovik
