#include "core/LineRateLimit.h"

#include <QElapsedTimer>

namespace tovik {

LineRateLimit::LineRateLimit(int lines, qint64 windowMs) : m_lines(lines), m_windowMs(windowMs) {}

bool LineRateLimit::admit(QString& line, qint64 nowMs) {
    if (!m_started || nowMs - m_windowStart >= m_windowMs) {
        m_started = true;
        m_windowStart = nowMs;
        m_inWindow = 0;
    }
    if (m_inWindow >= m_lines) {
        ++m_heldBack;
        return false;
    }
    ++m_inWindow;
    if (m_heldBack > 0) {
        line += QStringLiteral(" (%1 more like it left out)").arg(m_heldBack);
        m_heldBack = 0;
    }
    return true;
}

bool LineRateLimit::admit(QString& line) {
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return admit(line, clock.elapsed());
}

} // namespace tovik
