// macOS: the first of the user's preferred languages ("en-GB", "zh-Hans-CN"),
// which is what the user picked in System Settings; the current locale's
// identifier ("en_GB") when that list is empty.

#include "platform/SystemLocale.h"

#include "CFStrings.h"

#include <CoreFoundation/CoreFoundation.h>

namespace tovik::native {

std::optional<QString> systemLocale() {
    std::optional<QString> answer;
    if (CFArrayRef preferred = CFLocaleCopyPreferredLanguages()) {
        if (CFArrayGetCount(preferred) > 0) {
            auto first = static_cast<CFStringRef>(CFArrayGetValueAtIndex(preferred, 0));
            answer = fromCFString(first);
        }
        CFRelease(preferred);
    }
    if (!answer || answer->isEmpty()) {
        if (CFLocaleRef current = CFLocaleCopyCurrent()) {
            answer = fromCFString(CFLocaleGetIdentifier(current));
            CFRelease(current);
        }
    }
    if (answer && answer->isEmpty())
        answer.reset();
    return answer;
}

} // namespace tovik::native
