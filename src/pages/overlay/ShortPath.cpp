#include "ShortPath.h"

namespace tovik {

namespace {

const QString kEllipsis = QStringLiteral("…");

QString homeAsTilde(const QString& path, QString home) {
    while (home.size() > 1 && home.endsWith(u'/'))
        home.chop(1);
    if (home.isEmpty() || home == u"/")
        return path;
    if (path == home)
        return QStringLiteral("~");
    if (path.startsWith(home + u'/'))
        return u'~' + path.mid(home.size());
    return path;
}

} // namespace

QString shortPath(const QString& path, const QString& home,
                  const std::function<bool(const QString&)>& fits) {
    const QString tilde = homeAsTilde(path, home);
    if (fits(tilde))
        return tilde;
    const qsizetype slash = tilde.lastIndexOf(u'/');
    if (slash < 0)
        return tilde;
    // "folder/" then "name": only the folder gives way, from its middle out.
    const QString folder = tilde.left(slash);
    const QString name = tilde.mid(slash); // with its leading "/"
    for (qsizetype kept = folder.size() - 1; kept > 0; --kept) {
        const qsizetype head = (kept + 1) / 2;
        const qsizetype tail = kept - head;
        const QString candidate = folder.left(head) + kEllipsis + folder.right(tail) + name;
        if (fits(candidate))
            return candidate;
    }
    return kEllipsis + name;
}

} // namespace tovik
