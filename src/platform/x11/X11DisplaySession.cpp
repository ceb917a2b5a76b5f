// Linux: the session type comes from the environment the session started us with.

#include "platform/DisplaySession.h"

namespace tovik::native {

bool waylandSession() {
    return waylandFromEnvironment([](const char* name) { return qgetenv(name); });
}

} // namespace tovik::native
