#pragma once
// The labels the echo bubble shows for key names, per system.
//
// One table, `keyLabels`, holds a macOS, a Linux and a Windows column. A cell
// is a fixed label, a translation key looked up when the label is needed (so
// a language change applies to the next lookup), or unlisted: then the key
// name is its own label, as for every name the table does not hold.
//
// Key caps (KeycapLabels.h) are another style: what is printed on the key;
// the text style (TypedKeys.h) shows what the keys type, and labels the keys
// that type nothing as TextLabels.h says.

#include "core/SystemType.h"
#include "pages/shared/SettingsChoices.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace tovik {

// The page catalogue's lookup: translation key in, text in the current language out.
using TranslateKey = std::function<QString(const QString& key)>;

enum class LabelColumn : std::uint8_t { MacOS, Linux, Windows };

// The style a stored name reads as: "keycaps" picks the key caps; anything
// else, the names.
LabelStyle labelStyleFor(const QString& stored);

// macOS and Linux have their own columns; Windows and a system the page does
// not know, the Windows one.
LabelColumn labelColumnFor(HostSystem system);

struct LabelCell {
    enum Kind : std::uint8_t { Unlisted, Fixed, Translation };
    Kind kind = Unlisted;
    std::u16string_view text; // the label, or the translation key
};

struct KeyLabelRow {
    std::u16string_view keyName;
    std::array<LabelCell, 3> columns; // indexed by LabelColumn
};

// Shorthands for writing a table of rows.
namespace label_rows {
constexpr LabelCell fixed(std::u16string_view label) {
    return {LabelCell::Fixed, label};
}
constexpr LabelCell translated(std::u16string_view key) {
    return {LabelCell::Translation, key};
}
// One cell for every system.
constexpr KeyLabelRow same(std::u16string_view name, LabelCell cell) {
    return {name, {cell, cell, cell}};
}
} // namespace label_rows

std::span<const KeyLabelRow> keyLabels();

// The label the first row named keyName gives on this OS type; translation
// cells go through translate now. Nothing when no row names it or its cell is
// unlisted.
std::optional<QString> labelFromRows(std::span<const KeyLabelRow> rows, const QString& keyName,
                                     HostSystem system, const TranslateKey& translate);

// The label of keyName on this OS type; translation cells go through translate now.
QString keyLabel(const QString& keyName, HostSystem system, const TranslateKey& translate);

// The key cap of keyName on this OS type, with the words keyboards of the
// interface language print (KeycapLabels.cpp); no language: the English words.
QString keycapLabel(const QString& keyName, HostSystem system, const TranslateKey& translate,
                    QStringView language = {});

// The page's interface language, as the `language` setting names it.
using CurrentLanguage = std::function<QString()>;

// The text style's label of keyName when it types no text (TextLabels.cpp).
QString textLabel(const QString& keyName, HostSystem system, const TranslateKey& translate);

// What a board labels keys with: the host's OS type, its catalogue, the
// label style the settings ask for and, for key caps, the interface language.
struct KeyLabelSource {
    HostSystem system;
    TranslateKey translate;
    LabelStyle style = LabelStyle::Names;
    CurrentLanguage language = {};

    QString label(const QString& keyName) const {
        switch (style) {
        case LabelStyle::Keycaps:
            return keycapLabel(keyName, system, translate, language ? language() : QString());
        case LabelStyle::Text: return textLabel(keyName, system, translate);
        case LabelStyle::Names: break;
        }
        return keyLabel(keyName, system, translate);
    }
};

} // namespace tovik
