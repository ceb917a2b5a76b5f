#include "BreakCountdown.h"

#include <algorithm>

namespace tovik {

void BreakCountdown::start(int minutes, std::int64_t nowMs) {
    m_paused = false;
    setRemaining(std::int64_t(std::clamp(minutes, 0, kMaxMinutes)) * kMinuteMs, nowMs);
}

void BreakCountdown::follow(std::int64_t remainingMs, bool paused, std::int64_t nowMs) {
    m_paused = paused;
    setRemaining(std::clamp<std::int64_t>(remainingMs, 0, kMaxMinutes * kMinuteMs), nowMs);
}

std::int64_t BreakCountdown::remainingMs(std::int64_t nowMs) const {
    if (m_paused)
        return m_pausedLeftMs;
    return std::max<std::int64_t>(0, m_endMs - nowMs);
}

void BreakCountdown::togglePause(std::int64_t nowMs) {
    const std::int64_t left = remainingMs(nowMs);
    m_paused = !m_paused;
    setRemaining(left, nowMs);
}

void BreakCountdown::addMinutes(int minutes, std::int64_t nowMs) {
    const std::int64_t left = remainingMs(nowMs) + std::int64_t(minutes) * kMinuteMs;
    setRemaining(std::clamp<std::int64_t>(left, 0, kMaxMinutes * kMinuteMs), nowMs);
}

int BreakCountdown::shownSeconds(std::int64_t nowMs) const {
    return int((remainingMs(nowMs) + 999) / 1000);
}

std::int64_t BreakCountdown::msUntilNextChange(std::int64_t nowMs) const {
    const std::int64_t left = remainingMs(nowMs);
    if (m_paused || left == 0)
        return 0;
    const std::int64_t part = left % 1000;
    return part == 0 ? 1000 : part;
}

QString BreakCountdown::clockText(int seconds) {
    const int shown = std::max(0, seconds);
    return QStringLiteral("%1:%2").arg(shown / 60).arg(shown % 60, 2, 10, QLatin1Char('0'));
}

void BreakCountdown::setRemaining(std::int64_t remainingMs, std::int64_t nowMs) {
    m_pausedLeftMs = remainingMs;
    m_endMs = nowMs + remainingMs;
}

} // namespace tovik
