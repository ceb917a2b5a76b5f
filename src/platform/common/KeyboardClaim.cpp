#include "KeyboardClaim.h"

namespace tovik {

KeyboardClaim::KeyboardClaim(Attempt attempt, QObject* parent)
    : QObject(parent), m_attempt(std::move(attempt)) {
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &KeyboardClaim::tryOnce);
}

void KeyboardClaim::start(Done done) {
    m_retry.stop();
    m_done = std::move(done);
    m_triesLeft = kTries;
    tryOnce();
}

void KeyboardClaim::cancel() {
    m_retry.stop();
    m_done = nullptr;
}

void KeyboardClaim::tryOnce() {
    if (!m_done)
        return;
    const Status taken = m_attempt();
    if (!taken && --m_triesLeft > 0) {
        m_retry.start();
        return;
    }
    // The caller may start another claim from its answer.
    const Done done = std::exchange(m_done, nullptr);
    done(taken);
}

} // namespace tovik
