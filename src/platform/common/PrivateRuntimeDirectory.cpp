#include "PrivateRuntimeDirectory.h"

#include "core/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace tovik {
namespace {

void warnNotPrivate(const QString& path) {
    qCWarning(lcHost).noquote()
        << QStringLiteral("%1 is not a private folder of this user (owner, mode 0700, no link); "
                          "not using it for the single-instance lock")
               .arg(path);
}

QString freshDirectory(const QString& base) {
    QByteArray name = QFile::encodeName(base + QStringLiteral("-XXXXXX"));
    if (!::mkdtemp(name.data()))
        return {};
    return QFile::decodeName(name);
}

QString fallbackDirectory() {
    return QDir::tempPath() + QStringLiteral("/tovik-%1").arg(::getuid());
}

// Under the user's own cache folder: another user can take a name in a
// shared temporary folder first, not one in this user's home.
QString cacheDirectory() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || QDir::isRelativePath(cache))
        return {};
    return cache + QStringLiteral("/tovik-%1").arg(::getuid());
}

// `path` when it is a private folder of this user, made (mode 0700) if missing.
bool takePrivate(const QString& path, bool makeParents) {
    if (path.isEmpty())
        return false;
    if (makeParents)
        QDir().mkpath(QFileInfo(path).path());
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
        return false;
    if (isPrivateDirectory(path))
        return true;
    warnNotPrivate(path);
    return false;
}

} // namespace

bool isPrivateDirectory(const QString& path) {
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 07777) == 0700;
}

RuntimeDirectory privateRuntimeDirectory() {
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty()) {
        if (isPrivateDirectory(xdg))
            return {xdg, true};
        warnNotPrivate(xdg);
    }

    const QString fallback = fallbackDirectory();
    if (takePrivate(fallback, false))
        return {fallback, true};
    if (const QString cache = cacheDirectory(); takePrivate(cache, true)) {
        qCWarning(lcHost).noquote()
            << QStringLiteral("single-instance lock in %1 instead").arg(cache);
        return {cache, true};
    }

    const QString fresh = freshDirectory(fallback);
    if (fresh.isEmpty()) {
        qCWarning(lcHost).noquote()
            << QStringLiteral("single-instance guard off: cannot make a private folder beside %1")
                   .arg(fallback);
        return {{}, false};
    }
    qCWarning(lcHost).noquote()
        << QStringLiteral("single-instance guard off: a later copy will not find this one (lock "
                          "in %1)")
               .arg(fresh);
    return {fresh, false};
}

QString sharedRuntimeDirectory() {
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && isPrivateDirectory(xdg))
        return xdg;
    if (const QString fallback = fallbackDirectory(); isPrivateDirectory(fallback))
        return fallback;
    const QString cache = cacheDirectory();
    return !cache.isEmpty() && isPrivateDirectory(cache) ? cache : QString();
}

} // namespace tovik
