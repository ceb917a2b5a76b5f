/*
 * Finds the text for a key cap by trying sources in turn and taking the first that answers.
 * keycapLabel() first reads a letter or digit straight from the key name, then asks KeycapNames
 * for the interface language's word, then looks in kKeycaps, and at last falls back to keyLabel().
 * Nothing is cached, so each call uses the system, language and translate function it is given.
 */
#include "KeycapLabels.h"

#include "KeycapNames.h"

#include <tuple>

namespace tovik {

namespace {

using namespace label_rows;
// macOS prints a symbol where Linux and Windows print the same word.
constexpr KeyLabelRow macSymbol(std::u16string_view name, std::u16string_view symbol,
                                std::u16string_view word) {
    // The cells stand in LabelColumn order: macOS, Linux, Windows.
    return {name, {fixed(symbol), fixed(word), fixed(word)}};
}

// Non-ASCII labels are written as escapes so that look-alike glyphs cannot
// slip in.
constexpr KeyLabelRow kKeycaps[] = {
    macSymbol(u"ControlLeft", u"\u2303", u"Ctrl"),
    macSymbol(u"ControlRight", u"\u2303", u"Ctrl"),
    macSymbol(u"ShiftLeft", u"\u21E7", u"Shift"),
    macSymbol(u"ShiftRight", u"\u21E7", u"Shift"),
    macSymbol(u"Alt", u"\u2325", u"Alt"),
    macSymbol(u"AltGr", u"\u2325", u"Alt"),
    {u"MetaLeft", {fixed(u"\u2318"), fixed(u"Super"), fixed(u"Win")}},
    {u"MetaRight", {fixed(u"\u2318"), fixed(u"Super"), fixed(u"Win")}},

    macSymbol(u"Return", u"\u21A9", u"Enter"),
    macSymbol(u"KpReturn", u"\u2324", u"Enter"),
    macSymbol(u"Backspace", u"\u232B", u"Backspace"),
    macSymbol(u"Delete", u"\u2326", u"Del"),
    macSymbol(u"Tab", u"\u21E5", u"Tab"),
    macSymbol(u"Space", u"\u2423", u"Space"),
    macSymbol(u"CapsLock", u"\u21EA", u"Caps Lock"),
    macSymbol(u"PageUp", u"\u21DE", u"PgUp"),
    macSymbol(u"PageDown", u"\u21DF", u"PgDn"),
    macSymbol(u"Home", u"\u2196", u"Home"),
    macSymbol(u"End", u"\u2198", u"End"),
    same(u"Insert", fixed(u"Ins")),
    same(u"PrintScreen", fixed(u"PrtSc")),
    same(u"Escape", fixed(u"Esc")),
    same(u"LeftArrow", fixed(u"\u2190")),
    same(u"UpArrow", fixed(u"\u2191")),
    same(u"RightArrow", fixed(u"\u2192")),
    same(u"DownArrow", fixed(u"\u2193")),

    same(u"KpDelete", fixed(u".")),
    same(u"KpDivide", fixed(u"/")),
    same(u"KpMultiply", fixed(u"*")),
    same(u"KpMinus", fixed(u"-")),
    same(u"KpPlus", fixed(u"+")),

    same(u"LClick", translated(u"keys.leftClick")),
    same(u"MClick", translated(u"keys.middleClick")),
    same(u"RClick", translated(u"keys.rightClick")),
};

// "KeyA" to "KeyZ", "Num0" to "Num9", "Kp0" to "Kp9": the letter or digit
// printed on the key, else nothing.
QString printedCharacter(const QString& keyName) {
    // Each entry is a prefix with the range its one following character must lie in.
    for (const auto& [prefix, first, last] : {std::tuple{u"Key", u'A', u'Z'},
                                              std::tuple{u"Num", u'0', u'9'},
                                              std::tuple{u"Kp", u'0', u'9'}}) {
        const QStringView name(keyName);
        const qsizetype length = QStringView(prefix).size();
        // The exact length keeps longer names with the same prefix out: "Num7" has 3 + 1
        // characters and gives "7", while "KpDivide" is longer than 2 + 1 and is left for the
        // table.
        if (name.size() == length + 1 && name.startsWith(prefix) && name.back() >= first &&
            name.back() <= last)
            return keyName.right(1);
    }
    return {};
}

} // namespace

std::span<const KeyLabelRow> keycapLabels() {
    return kKeycaps;
}

QString keycapLabel(const QString& keyName, HostSystem system, const TranslateKey& translate,
                    QStringView language) {
    if (QString printed = printedCharacter(keyName); !printed.isEmpty())
        return printed;
    // This has to come before the table, which holds a word for the same keys: with "de-DE" on
    // Linux, ControlLeft gives "Strg" here and would otherwise end as "Ctrl". A key without a
    // local word, such as Alt, goes on to the table.
    if (labelColumnFor(system) != LabelColumn::MacOS) {
        if (std::optional<QString> word = localKeycapName(language, keyName))
            return *word;
    }
    if (std::optional<QString> cap = labelFromRows(kKeycaps, keyName, system, translate))
        return *cap;
    return keyLabel(keyName, system, translate);
}

} // namespace tovik
