#include "ControlGeometry.h"

#include "core/Json.h"
#include "core/Logging.h"

#include <QTimer>
#include <QWidget>

namespace tovik {

namespace {

bool named(const QWidget* widget) {
    const QString name = widget->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

void writeGeometry(const QWidget* root) {
    Json controls = Json::object();
    QList<const QWidget*> widgets{root};
    for (const QWidget* child : root->findChildren<QWidget*>())
        widgets.append(child);
    for (const QWidget* widget : widgets) {
        if (!named(widget) || !widget->isVisible())
            continue;
        const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
        controls[widget->objectName().toStdString()] =
            Json::array({origin.x(), origin.y(), widget->width(), widget->height()});
    }
    qCDebug(lcConsole).noquote() << "Control geometry:" << QString::fromStdString(controls.dump());
}

} // namespace

void logControlGeometry(QWidget* root) {
    if (!lcConsole().isDebugEnabled())
        return;
    QTimer::singleShot(0, root, [root] { writeGeometry(root); });
}

} // namespace tovik
