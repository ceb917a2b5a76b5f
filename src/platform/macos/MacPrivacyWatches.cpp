// macOS keeps password fields private by itself: while one has the focus the
// system turns on Secure Event Input, and the event tap sees no keys at all.
// The watch below only reports that state, so that the boards forget the keys
// they show when it begins. A locked screen likewise turns secure input on
// (the login window holds it), so it needs no watch of its own.

#include "platform/FocusedAppWatch.h"
#include "platform/PrivacyWatch.h"
#include "platform/TerminalPrompt.h"

#include <Carbon/Carbon.h>

#include <QObject>
#include <QTimer>

namespace tovik::native {
namespace {

// The system posts no notification for it: asked twice a second.
constexpr int kPollMs = 500;

class SecureInputWatch : public PrivacyWatch {
public:
    void start(Changed changed) override {
        m_changed = std::move(changed);
        m_timer.setInterval(kPollMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const bool secure = IsSecureEventInputEnabled();
            if (secure == m_active)
                return;
            m_active = secure;
            if (m_changed)
                m_changed(secure);
        });
        m_timer.start();
    }

private:
    Changed m_changed;
    QTimer m_timer;
    bool m_active = false;
};

} // namespace

std::unique_ptr<PrivacyWatch> createPasswordFieldWatch() {
    return std::make_unique<SecureInputWatch>();
}

std::unique_ptr<PrivacyWatch> createScreenLockWatch() {
    return std::make_unique<NoPrivacyWatch>();
}

// No class list there: a password manager's fields turn secure input on.
std::unique_ptr<FocusedAppWatch> createFocusedAppWatch() {
    return std::make_unique<NoFocusedAppWatch>();
}

// Terminals' password prompts are not looked into here: the watch above
// sees those whose terminal turns Secure Event Input on for them.
std::unique_ptr<TerminalPromptCheck> createTerminalPromptCheck() {
    return std::make_unique<NoTerminalPromptCheck>();
}

} // namespace tovik::native
