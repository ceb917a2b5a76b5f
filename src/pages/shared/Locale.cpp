#include "Locale.h"

#include <algorithm>

namespace tovik {

bool isLanguageCode(QStringView code) {
    return std::any_of(kLanguages.begin(), kLanguages.end(),
                       [code](const Language& language) { return language.code == code; });
}

QString mapSystemLocale(const QString& locale) {
    QString tag = locale;
    if (const qsizetype underscore = tag.indexOf(u'_'); underscore >= 0)
        tag[underscore] = u'-';

    if (isLanguageCode(tag))
        return tag;
    // Only these two exact tags mean Traditional Chinese; "zh-Hant-TW" falls
    // through to its base "zh" like any other Chinese tag.
    if (tag == u"zh-HK" || tag == u"zh-Hant")
        return QStringLiteral("zh-TW");

    const QString base = tag.left(tag.indexOf(u'-')).toLower();
    for (const Language& language : kLanguages) {
        if (!language.baseLanguage.isEmpty() && language.baseLanguage == base)
            return language.code.toString();
    }
    return kDefaultLanguage.toString();
}

} // namespace tovik
