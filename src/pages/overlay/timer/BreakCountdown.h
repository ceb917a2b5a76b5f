#pragma once
// The arithmetic of the break timer: what is left, paused or running, a
// minute more or less, and the clock's text. Times are milliseconds of one
// monotonic clock, given by the caller, so that the countdown is exact
// whatever the ticks of the view are.

#include <QString>

#include <cstdint>

namespace tovik {

class BreakCountdown {
public:
    // What may be left: a minute more than this is not added.
    static constexpr int kMaxMinutes = 99;
    static constexpr std::int64_t kMinuteMs = 60'000;

    // Runs from `minutes` (within 0..99) at `nowMs`.
    void start(int minutes, std::int64_t nowMs);

    // Never below zero; frozen while paused.
    std::int64_t remainingMs(std::int64_t nowMs) const;
    bool isPaused() const { return m_paused; }
    bool reachedZero(std::int64_t nowMs) const { return remainingMs(nowMs) == 0; }

    // Counts down from `remainingMs` (within 0..99 minutes) at `nowMs`, or
    // holds it while paused: another countdown's state taken over.
    void follow(std::int64_t remainingMs, bool paused, std::int64_t nowMs);

    // Pausing keeps what is left; resuming counts down from it.
    void togglePause(std::int64_t nowMs);
    // Adds `minutes` (negative: removes) to what is left, within 0..99
    // minutes. From zero, a minute more counts down again.
    void addMinutes(int minutes, std::int64_t nowMs);

    // The whole seconds shown: a part of a second shows as a whole one, so
    // "0:00" shows only once the time is up.
    int shownSeconds(std::int64_t nowMs) const;
    // The milliseconds until the shown seconds change; 0 when they never will
    // (paused, or up).
    std::int64_t msUntilNextChange(std::int64_t nowMs) const;

    // "M:SS": "10:00", "9:59", "0:05", "99:00".
    static QString clockText(int seconds);
    QString text(std::int64_t nowMs) const { return clockText(shownSeconds(nowMs)); }

private:
    void setRemaining(std::int64_t remainingMs, std::int64_t nowMs);

    bool m_paused = false;
    std::int64_t m_endMs = 0;       // while running
    std::int64_t m_pausedLeftMs = 0; // while paused
};

} // namespace tovik
