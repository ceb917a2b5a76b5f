// Linux: the locale comes from the environment the session started us with,
// the same variables that choose the language of gettext programs.

#include "platform/SystemLocale.h"

namespace tovik::native {

std::optional<QString> systemLocale() {
    return localeFromEnvironment([](const char* name) { return qgetenv(name); });
}

} // namespace tovik::native
