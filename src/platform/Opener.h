#pragma once
// Opens an address with the user's default handler (browser, mail program).

#include "core/Result.h"

#include <QUrl>

namespace tovik {

class Opener {
public:
    virtual ~Opener() = default;
    virtual Status open(const QUrl& address) = 0;
};

} // namespace tovik
