#include "FileLoginItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tovik {

FileLoginItem::FileLoginItem(QString path, QByteArray content, EnabledTest enabledIn)
    : m_path(std::move(path)), m_content(std::move(content)), m_enabledIn(std::move(enabledIn)) {}

Result<bool> FileLoginItem::isEnabled() const {
    QFile file(m_path);
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly))
        return Error{QStringLiteral("cannot read %1: %2").arg(m_path, file.errorString())};
    return m_enabledIn(file.readAll());
}

Status FileLoginItem::enable() {
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        return Error{QStringLiteral("cannot create %1").arg(folder)};
    // Written aside and renamed: the session never reads half a file.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(m_content) != m_content.size() ||
        !file.commit())
        return Error{QStringLiteral("cannot write %1: %2").arg(m_path, file.errorString())};
    return Status::ok();
}

Status FileLoginItem::disable() {
    QFile file(m_path);
    if (file.exists() && !file.remove())
        return Error{QStringLiteral("cannot remove %1: %2").arg(m_path, file.errorString())};
    return Status::ok();
}

} // namespace tovik
