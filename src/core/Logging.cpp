#include "core/Logging.h"

#include "core/Result.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

Q_LOGGING_CATEGORY(lcHost, "tovik.host", QtInfoMsg)
Q_LOGGING_CATEGORY(lcBoards, "tovik.boards", QtInfoMsg)
Q_LOGGING_CATEGORY(lcBus, "tovik.bus", QtInfoMsg)
Q_LOGGING_CATEGORY(lcInput, "tovik.input", QtInfoMsg)
constexpr char kKeysCategory[] = "tovik.keys";
// Off until the gate below opens it (programs that never install it included).
Q_LOGGING_CATEGORY(lcKeys, kKeysCategory, QtWarningMsg)
Q_LOGGING_CATEGORY(lcToggle, "tovik.toggle", QtInfoMsg)
// The board pages' console: off unless enabled, every board would repeat it.
Q_LOGGING_CATEGORY(lcOverlay, "tovik.overlay", QtWarningMsg)
Q_LOGGING_CATEGORY(lcConsole, "tovik.console", QtInfoMsg)
Q_LOGGING_CATEGORY(lcTray, "tovik.tray", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPrivacy, "tovik.privacy", QtInfoMsg)

namespace tovik {
namespace {

std::atomic<bool> g_stdoutGone{false};
std::atomic<bool> g_stderrGone{false};

std::atomic<bool> g_keyNamesOn{false};
QLoggingCategory::CategoryFilter g_rulesFilter = nullptr;

// Qt's own categories whose debug lines carry the keys typed into our
// windows (key events with their text, accessibility text changes, the
// input methods' and the compose table's key filtering), matched as prefixes:
// "qt.qpa.input" holds the input-method plugins' "qt.qpa.input.methods…".
constexpr const char* kQtKeyCategories[] = {
    "qt.gui.shortcutmap", "qt.qpa.xkeyboard", "qt.qpa.events", "qt.qpa.input",
    "qt.xkb.compose",     "qt.accessibility",
};

// The filter runs under Qt's registry lock: it must not touch a category
// function (lcKeys()), whose first call would register and take the lock.
bool isKeysCategory(const char* name) { return std::strcmp(name, kKeysCategory) == 0; }

bool isQtKeyCategory(const char* name) {
    for (const char* prefix : kQtKeyCategories) {
        if (std::strncmp(name, prefix, std::strlen(prefix)) == 0)
            return true;
    }
    return false;
}

// Called with the stream locked; the stream's lock is recursive.
int writeLocked(FILE* out, const QByteArray& line) {
    std::fwrite(line.constData(), 1, size_t(line.size()), out);
    std::fputc('\n', out);
    return std::fflush(out);
}

void writeTo(FILE* out, std::atomic<bool>& gone, const QByteArray& line) {
    if (gone.load(std::memory_order_relaxed))
        return;
    // The listener thread logs too: the line, its end and the flush go out
    // as one, or two threads' lines would run into each other.
    flockfile(out);
    const int failed = writeLocked(out, line);
    funlockfile(out);
    if (failed) {
        // The reader went away (a closed launcher pipe): every later line
        // would fail the same way, and losing them must not end the program.
        if (errno == EPIPE)
            gone.store(true, std::memory_order_relaxed);
        std::clearerr(out);
    }
}

void writeLine(QtMsgType type, const QMessageLogContext&, const QString& message) {
    const QByteArray line = message.toUtf8();
    if (type == QtDebugMsg || type == QtInfoMsg)
        writeTo(stdout, g_stdoutGone, line);
    else
        writeTo(stderr, g_stderrGone, line);
}

void applyRules(QLoggingCategory* category) {
    if (g_rulesFilter)
        g_rulesFilter(category);
    const char* name = category->categoryName();
    const bool keyNamesOn = g_keyNamesOn.load();
    if (isKeysCategory(name)) {
        // With the switch the "Key Pressed" lines; the pages' per-board
        // lines (debug) then still follow the rules.
        for (QtMsgType type : {QtInfoMsg, QtWarningMsg, QtCriticalMsg})
            category->setEnabled(type, keyNamesOn);
        if (!keyNamesOn)
            category->setEnabled(QtDebugMsg, false);
    } else if (isQtKeyCategory(name) && !keyNamesOn) {
        // Qt's warnings are about failures, not keys: they stay.
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
    }
}

} // namespace

void installMessageHandler() { qInstallMessageHandler(writeLine); }

bool keyNamesRequested(const QByteArray& switchValue) { return switchValue == "1"; }

void installKeyNameGate(bool keyNamesOn) {
    g_keyNamesOn.store(keyNamesOn);
    // Known before the gate runs for the first time: it applies the rules
    // first, then closes tovik.keys. Installing runs the gate over every
    // category that exists, and later categories meet it as they are made.
    const QLoggingCategory::CategoryFilter previous = QLoggingCategory::installFilter(nullptr);
    if (previous != applyRules)
        g_rulesFilter = previous;
    QLoggingCategory::installFilter(applyRules);
}

bool keyNamesLogged() { return g_keyNamesOn.load(); }

void warnIfFailed(const Status& status, const QLoggingCategory& (*category)(), QStringView doing) {
    if (!status)
        qCWarning(category).noquote() << doing.toString() + QStringLiteral(" failed: ") + status.error();
}

} // namespace tovik
