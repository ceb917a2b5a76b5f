#include "core/keys/KeyName.h"

namespace tovik {

QString unknownKeyName(unsigned code) {
    return QStringLiteral("Unknown(%1)").arg(code);
}

} // namespace tovik
