#include "core/WindowClass.h"

namespace tovik {

bool matchesAny(const WindowClass& window, const QStringList& names) {
    for (const QString* own : {&window.instance, &window.className}) {
        if (!own->isEmpty() && names.contains(*own, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace tovik
