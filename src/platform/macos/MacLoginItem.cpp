// macOS: the login item is a per-user launch agent,
// ~/Library/LaunchAgents/<identifier>.plist, which launchd runs at login.

#include "platform/LoginItem.h"
#include "platform/common/FileLoginItem.h"

#include <QDir>

namespace tovik {

std::unique_ptr<LoginItem> createLoginItem(const QString& identifier, const QString& /*name*/,
                                           const QString& executablePath) {
    const QString plist =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                       "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                       "<plist version=\"1.0\">\n<dict>\n"
                       "  <key>Label</key>\n  <string>%1</string>\n"
                       "  <key>ProgramArguments</key>\n  <array>\n    <string>%2</string>\n  </array>\n"
                       "  <key>RunAtLoad</key>\n  <true/>\n"
                       "</dict>\n</plist>\n")
            .arg(identifier.toHtmlEscaped(), executablePath.toHtmlEscaped());
    return std::make_unique<FileLoginItem>(
        QDir::homePath() + QStringLiteral("/Library/LaunchAgents/") + identifier +
            QStringLiteral(".plist"),
        plist.toUtf8(), [](const QByteArray&) { return true; });
}

} // namespace tovik
