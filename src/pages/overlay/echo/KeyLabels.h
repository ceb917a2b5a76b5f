#pragma once
// The labels the echo bubble shows for key names, per OS type.
//
// One table, `keyLabels`, holds a macOS, a Linux and a Windows column. A cell
// is a fixed label, a translation key looked up when the label is needed (so
// a language change applies to the next lookup), or unlisted: then the key
// name is its own label, as for every name the table does not hold.

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace tovik {

// The page catalogue's lookup: translation key in, text in the current language out.
using TranslateKey = std::function<QString(const QString& key)>;

enum class LabelColumn : std::uint8_t { MacOS, Linux, Windows };

// "macos" and "linux" pick their own columns; "windows" and any other value the Windows one.
LabelColumn labelColumnFor(const QString& osType);

struct LabelCell {
    enum Kind : std::uint8_t { Unlisted, Fixed, Translation };
    Kind kind = Unlisted;
    std::u16string_view text; // the label, or the translation key
};

struct KeyLabelRow {
    std::u16string_view keyName;
    std::array<LabelCell, 3> columns; // indexed by LabelColumn
};

std::span<const KeyLabelRow> keyLabels();

// The label of keyName on this OS type; translation cells go through translate now.
QString keyLabel(const QString& keyName, const QString& osType, const TranslateKey& translate);

// What a board labels keys with: the host's OS type and its catalogue.
struct KeyLabelSource {
    QString osType;
    TranslateKey translate;

    QString label(const QString& keyName) const { return keyLabel(keyName, osType, translate); }
};

} // namespace tovik
