#include "app/PictureFiles.h"

#include "app/PngEncoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace tovik {
namespace {

// Names tried for one second before giving up: far more than anyone saves.
constexpr int kMaxAttempts = 100;

} // namespace

QString picturesFolder() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (base.isEmpty())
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

Result<QString> writePictureFile(const QImage& picture, const QString& folder,
                                 const QDateTime& time) {
    if (picture.isNull())
        return Error{QStringLiteral("there is no picture")};
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")))
        return Error{QStringLiteral("cannot create the folder %1").arg(folder)};
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        QFile file(dir.filePath(pictureFileName(time, attempt)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const QFileInfo taken(file.fileName());
            if (taken.exists() || taken.isSymLink())
                continue; // taken: the next name
            return Error{file.errorString()};
        }
        Status written = writePng(picture, file);
        if (written && !file.flush())
            written = Error{file.errorString()};
        if (!written) {
            const QString problem = written.error();
            file.close();
            file.remove(); // no half-written picture is left behind
            return Error{problem};
        }
        file.close();
        return file.fileName();
    }
    return Error{QStringLiteral("every name for this second is taken")};
}

} // namespace tovik
