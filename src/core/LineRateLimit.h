#pragma once
// A log line that other processes can cause (a message from another copy)
// goes out at most a few times in a while: a sender in a loop must not
// fill the user's terminal or journal. What is held back is counted and
// said with the next line that goes out.

#include <QString>

namespace tovik {

class LineRateLimit {
public:
    // At most `lines` lines in each window of `windowMs`, the first window
    // beginning with the first line.
    LineRateLimit(int lines, qint64 windowMs);

    // Whether a line due at `nowMs` (a monotonic clock) goes out. A line that
    // goes out after some were held back gets " (N more like it left out)".
    bool admit(QString& line, qint64 nowMs);
    // The same on the process's monotonic clock.
    bool admit(QString& line);

private:
    int m_lines;
    qint64 m_windowMs;
    qint64 m_windowStart = 0;
    int m_inWindow = 0;
    int m_heldBack = 0;
    bool m_started = false;
};

} // namespace tovik
