#include "app/PictureFiles.h"

#include "app/PngEncoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovik {
namespace {

// Names tried for one second before giving up: far more than anyone saves.
constexpr int kMaxAttempts = 100;

} // namespace

QString picturesFolder() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // A relative folder would depend on where Tovik was started; the XDG
    // rules say to ignore such a value.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/Pictures");
    return QDir::cleanPath(base + QStringLiteral("/Tovik"));
}

QString pictureFileName(const QDateTime& time, int attempt) {
    const QString stem =
        QStringLiteral("tovik-") + time.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (attempt <= 1)
        return stem + QStringLiteral(".png");
    return QStringLiteral("%1-%2.png").arg(stem).arg(attempt);
}

namespace {

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// The folder, open, when this user owns it and, if it is a link, the link
// too: pictures of the screen never go into a folder someone else can read
// or has planted for them.
Result<int> openOwnFolder(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder);
    struct stat info;
    if (::lstat(name.constData(), &info) == 0 && S_ISLNK(info.st_mode) &&
        info.st_uid != ::getuid())
        return Error{QStringLiteral("%1 is another user's link").arg(folder)};
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Error{QStringLiteral("cannot open the folder %1: %2").arg(folder, systemError())};
    if (::fstat(fd, &info) != 0 || info.st_uid != ::getuid()) {
        ::close(fd);
        return Error{QStringLiteral("the folder %1 belongs to another user").arg(folder)};
    }
    return fd;
}

// Writes the picture into a file made for it; removes the file if that fails.
Status writeNewFile(const QImage& picture, int folderFd, const QByteArray& name, int fd) {
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ::unlinkat(folderFd, name.constData(), 0);
        return Error{file.errorString()};
    }
    Status written = writePng(picture, file);
    if (written && !file.flush())
        written = Error{file.errorString()};
    file.close();
    if (!written)
        ::unlinkat(folderFd, name.constData(), 0); // no half-written picture is left behind
    return written;
}

} // namespace

Result<QString> writePictureFile(const QImage& picture, const QString& folder,
                                 const QDateTime& time) {
    if (picture.isNull())
        return Error{QStringLiteral("there is no picture")};
    if (!QDir(folder).mkpath(QStringLiteral(".")))
        return Error{QStringLiteral("cannot create the folder %1").arg(folder)};
    const Result<int> opened = openOwnFolder(folder);
    if (!opened)
        return Error{opened.error()};
    const int folderFd = opened.value();
    Result<QString> result = Error{QStringLiteral("every name for this second is taken")};
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        const QString fileName = pictureFileName(time, attempt);
        const QByteArray name = QFile::encodeName(fileName);
        // Exclusive and not through a link: a name taken meanwhile, even by
        // a link, moves on to the next. Readable by this user alone.
        const int fd = ::openat(folderFd, name.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            result = Error{systemError()};
            break;
        }
        const Status written = writeNewFile(picture, folderFd, name, fd);
        result = written ? Result<QString>(QDir(folder).filePath(fileName))
                         : Result<QString>(Error{written.error()});
        break;
    }
    ::close(folderFd);
    return result;
}

} // namespace tovik
