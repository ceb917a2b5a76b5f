#pragma once
// The settings page's one transient message area. Panels report the outcome
// of what the user did through it; a new message replaces the one showing.

#include <QString>

namespace tovik {

enum class Severity { Success, Info, Warning, Error };

inline constexpr int kDefaultNoticeMs = 3000;

class Notifier {
public:
    virtual ~Notifier() = default;
    // `message` is already translated. Never fails.
    virtual void notify(const QString& message, Severity severity = Severity::Info,
                        int displayMs = kDefaultNoticeMs) = 0;
};

} // namespace tovik
