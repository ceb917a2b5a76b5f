#pragma once
// A CoreFoundation string (or a toll-free bridged NSString) as a QString.
// QString::fromCFString does the same, but Qt declares it on Apple platforms
// only, and this folder is also compiled against Linux-configured Qt headers
// (scripts/check-macos-syntax).

#include <CoreFoundation/CoreFoundation.h>

#include <QString>

namespace tovik {

inline QString fromCFString(CFStringRef string) {
    if (!string)
        return {};
    const CFIndex length = CFStringGetLength(string);
    QString text(qsizetype(length), Qt::Uninitialized);
    CFStringGetCharacters(string, CFRangeMake(0, length), reinterpret_cast<UniChar*>(text.data()));
    return text;
}

} // namespace tovik
