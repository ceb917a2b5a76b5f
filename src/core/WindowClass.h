#pragma once
// The two names a window gives its application (WM_CLASS on X11): the
// instance, most often the program's name, and the class.

#include <QString>
#include <QStringList>

namespace tovik {

struct WindowClass {
    QString instance;
    QString className;

    bool isEmpty() const { return instance.isEmpty() && className.isEmpty(); }
    // The name to show and to store for it: the class, or the instance when
    // the window gives no class.
    QString name() const { return className.isEmpty() ? instance : className; }
    bool operator==(const WindowClass&) const = default;
};

// Whether either name of `window` is one of `names`, whole and in any case.
// Empty names match nothing.
bool matchesAny(const WindowClass& window, const QStringList& names);

} // namespace tovik
