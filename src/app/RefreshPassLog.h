#pragma once
// The lines of one refresh pass, held back until the pass turns out to
// change something.
//
// A pass that closes, creates or moves a board is logged in full at info
// level, its lines in their order; a pass that only finds everything as it
// was (every 1.5 s on an idle desktop) goes to tovik.boards at debug level,
// so that a session log is not filled with the same five lines.

#include <QString>
#include <QStringList>

namespace tovik {

class RefreshPassLog {
public:
    // `inFull`: log at info from the start (a pass someone asked for).
    explicit RefreshPassLog(bool inFull = false);
    // Lines still held go out at debug level.
    ~RefreshPassLog();

    RefreshPassLog(const RefreshPassLog&) = delete;
    RefreshPassLog& operator=(const RefreshPassLog&) = delete;

    void line(const QString& text);
    // The pass changes something: the held lines go out at info, and every
    // later one at once. Call it before a step that logs lines of its own.
    void changing();

private:
    bool m_inFull;
    QStringList m_held;
};

} // namespace tovik
