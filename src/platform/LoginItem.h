#pragma once
// Starting the application when the user logs in.

#include "core/Result.h"

#include <QString>

#include <memory>

namespace tovik {

class LoginItem {
public:
    virtual ~LoginItem() = default;

    virtual Result<bool> isEnabled() const = 0;
    // Both are idempotent: enabling an enabled item renews it, disabling a
    // missing one succeeds.
    virtual Status enable() = 0;
    virtual Status disable() = 0;
};

// This platform's login item for the application `identifier` (shown to the
// user as `name`), which starts the executable at `executablePath` with no
// arguments.
std::unique_ptr<LoginItem> createLoginItem(const QString& identifier, const QString& name,
                                           const QString& executablePath);

} // namespace tovik
