#pragma once
// The languages of the user interface, and how a system locale picks one.

#include <QString>
#include <QStringView>

#include <array>

namespace tovik {

struct Language {
    QStringView code;         // as stored in the `language` setting; names a catalogue table
    QStringView displayName;  // the language's own name, as the language list shows it
    QStringView baseLanguage; // the base of the system locales that select it; empty: none
};

// In catalogue order. The first is the default and the fallback language.
inline constexpr std::array<Language, 8> kLanguages{{
    {u"zh-CN", u"简体中文", u"zh"},
    {u"zh-TW", u"繁體中文", u""},
    {u"en-US", u"English", u"en"},
    {u"ja-JP", u"日本語", u"ja"},
    {u"ko-KR", u"한국어", u"ko"},
    {u"fr-FR", u"Français", u"fr"},
    {u"de-DE", u"Deutsch", u"de"},
    {u"es-ES", u"Español", u"es"},
}};

inline constexpr QStringView kDefaultLanguage = kLanguages[0].code;

// Whether the code is exactly one of the eight (letter case counts).
bool isLanguageCode(QStringView code);

// The language for a system locale text ("zh_CN", "en-GB", "zh-Hant"): the
// first "_" read as "-"; an exact code is kept, exactly "zh-HK" or "zh-Hant"
// gives "zh-TW"; otherwise the base before the first "-", in any letter case,
// picks its language, and anything else gives the default.
QString mapSystemLocale(const QString& locale);

} // namespace tovik
