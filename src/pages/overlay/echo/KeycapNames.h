#pragma once
// The words keyboards sold for an interface language print on their keys,
// where they print a word of their own: German keyboards "Strg" for Ctrl,
// French "Maj" for Shift, Spanish "Mayús". Languages whose keyboards print
// the English words (English, Chinese, Japanese, Korean) have no row, and
// neither has a key whose word is the English one. macOS keyboards print
// symbols in every language, so these words are for Linux and Windows.

#include <QString>
#include <QStringView>

#include <optional>
#include <span>
#include <string_view>

namespace tovik {

struct KeycapName {
    std::u16string_view keyName;
    std::u16string_view word;
};

struct KeycapLanguage {
    std::u16string_view language; // a `language` code
    std::span<const KeycapName> names;
};

std::span<const KeycapLanguage> keycapLanguages();

// The word printed on keyName's key by keyboards of this interface language;
// nothing where they print the English word.
std::optional<QString> localKeycapName(QStringView language, QStringView keyName);

} // namespace tovik
