#pragma once
// Taking the keyboard for a window, which may need a moment: another
// program's grab may be about to end, the system's activation to arrive.
// Each try runs the attempt; a refusal is tried again every kRetryMs, kTries
// times in all, and the caller hears the outcome once: the first success, or
// the last refusal.

#include "core/Result.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace tovik {

class KeyboardClaim : public QObject {
    Q_OBJECT
public:
    static constexpr int kTries = 5;
    static constexpr int kRetryMs = 100;

    using Attempt = std::function<Status()>;
    using Done = std::function<void(const Status&)>;

    explicit KeyboardClaim(Attempt attempt, QObject* parent = nullptr);

    // Tries at once. A claim still in progress ends without a word to its
    // caller: only the newest hears.
    void start(Done done);
    // Ends the claim in progress without a word: the window no longer wants
    // the keyboard.
    void cancel();
    bool isActive() const { return bool(m_done); }

private:
    void tryOnce();

    Attempt m_attempt;
    Done m_done;
    int m_triesLeft = 0;
    QTimer m_retry;
};

} // namespace tovik
