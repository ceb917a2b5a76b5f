#include "Logging.h"

#include <cstdio>

Q_LOGGING_CATEGORY(lcHost, "tovik.host", QtInfoMsg)
Q_LOGGING_CATEGORY(lcBoards, "tovik.boards", QtInfoMsg)
Q_LOGGING_CATEGORY(lcBus, "tovik.bus", QtInfoMsg)
Q_LOGGING_CATEGORY(lcInput, "tovik.input", QtInfoMsg)
Q_LOGGING_CATEGORY(lcToggle, "tovik.toggle", QtInfoMsg)
// The board pages' console: off unless enabled, every board would repeat it.
Q_LOGGING_CATEGORY(lcOverlay, "tovik.overlay", QtWarningMsg)
Q_LOGGING_CATEGORY(lcConsole, "tovik.console", QtInfoMsg)
Q_LOGGING_CATEGORY(lcTray, "tovik.tray", QtInfoMsg)

namespace tovik {
namespace {

void writeLine(QtMsgType type, const QMessageLogContext&, const QString& message) {
    FILE* out = (type == QtDebugMsg || type == QtInfoMsg) ? stdout : stderr;
    const QByteArray line = message.toUtf8();
    std::fwrite(line.constData(), 1, size_t(line.size()), out);
    std::fputc('\n', out);
    std::fflush(out);
}

} // namespace

void installMessageHandler() { qInstallMessageHandler(writeLine); }

} // namespace tovik
