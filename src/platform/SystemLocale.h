#pragma once
// The system locale, as a text in the system's own spelling ("de_DE",
// "en-GB", "zh-Hans-CN"); mapping it to a language is the pages' business.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace tovik {

// The locale of a POSIX environment, read through `getenv`: the first
// non-empty of LC_ALL, LC_MESSAGES and LANG, without its encoding (".UTF-8")
// and modifier ("@latin"). Nothing for the "C" and "POSIX" locales or when
// none is set. Portable, so that it can be checked with any environment.
inline std::optional<QString>
localeFromEnvironment(const std::function<QByteArray(const char*)>& getenv) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        QByteArray value = getenv(name);
        if (value.isEmpty())
            continue;
        // language[_territory][.codeset][@modifier]
        if (const qsizetype end = value.indexOf('@'); end >= 0)
            value.truncate(end);
        if (const qsizetype end = value.indexOf('.'); end >= 0)
            value.truncate(end);
        if (value.isEmpty() || value == "C" || value == "POSIX")
            return std::nullopt;
        return QString::fromLocal8Bit(value);
    }
    return std::nullopt;
}

namespace native {

// The user's preferred locale, or nothing when the system names none.
std::optional<QString> systemLocale();

} // namespace native
} // namespace tovik
