#include "WaylandNotice.h"

#include "pages/settings/controls/ConsoleStyle.h"
#include "pages/shared/Catalogue.h"

#include <QStringList>

namespace tovik {

WaylandNotice::WaylandNotice(const Catalogue& catalogue, QWidget* parent) : QLabel(parent) {
    QStringList lines;
    for (const char* key : {"general.wayland.works", "general.wayland.missing",
                            "general.wayland.gnome", "general.wayland.kde", "general.wayland.sway"})
        lines << catalogue.translate(QString::fromLatin1(key));
    setText(lines.join(QLatin1Char('\n')));
    setObjectName(QStringLiteral("general.waylandNotice"));
    setAccessibleName(QStringLiteral("general.waylandNotice"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setContentsMargins(0, consoleStyle::kSpacingUnit, 0, 0);
}

} // namespace tovik
