#pragma once
// A login item kept as one file that the session reads at login (an XDG
// autostart desktop entry).

#include "platform/LoginItem.h"

#include <QByteArray>

#include <functional>

namespace tovik {

class FileLoginItem : public LoginItem {
public:
    // Says whether a file's content starts the application.
    using EnabledTest = std::function<bool(const QByteArray& content)>;

    // Enabling writes `content` to `path`; an existing file is enabled when
    // `enabledIn` says so.
    FileLoginItem(QString path, QByteArray content, EnabledTest enabledIn);

    Result<bool> isEnabled() const override;
    Status enable() override;
    Status disable() override;

    const QString& path() const { return m_path; }

private:
    QString m_path;
    QByteArray m_content;
    EnabledTest m_enabledIn;
};

} // namespace tovik
