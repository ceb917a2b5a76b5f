#include "KeyLabels.h"

namespace tovik {

namespace {

using namespace label_rows;

constexpr LabelCell unlisted{};
constexpr KeyLabelRow perOs(std::u16string_view name, LabelCell macos, LabelCell linux_,
                            LabelCell windows) {
    return {name, {macos, linux_, windows}};
}

// Non-ASCII labels are written as escapes so that look-alike glyphs cannot
// slip in; U+FE0F (emoji presentation) is part of the Windows media labels.
constexpr KeyLabelRow kKeyLabels[] = {
    same(u"ControlLeft", fixed(u"Ctrl")),
    same(u"ControlRight", fixed(u"Ctrl")),
    same(u"ShiftLeft", fixed(u"Shift")),
    same(u"ShiftRight", fixed(u"Shift")),
    perOs(u"Alt", fixed(u"\u2325"), fixed(u"Alt"), fixed(u"Alt")),
    perOs(u"AltGr", fixed(u"\u2325"), fixed(u"Alt"), fixed(u"Alt")),
    perOs(u"MetaLeft", fixed(u"\u2318"), fixed(u"Super"), fixed(u"Win")),
    perOs(u"MetaRight", fixed(u"\u2318"), fixed(u"Super"), fixed(u"Win")),

    same(u"Num0", fixed(u"0")),
    same(u"Num1", fixed(u"1")),
    same(u"Num2", fixed(u"2")),
    same(u"Num3", fixed(u"3")),
    same(u"Num4", fixed(u"4")),
    same(u"Num5", fixed(u"5")),
    same(u"Num6", fixed(u"6")),
    same(u"Num7", fixed(u"7")),
    same(u"Num8", fixed(u"8")),
    same(u"Num9", fixed(u"9")),

    same(u"Kp0", translated(u"keys.kp0")),
    same(u"Kp1", translated(u"keys.kp1")),
    same(u"Kp2", translated(u"keys.kp2")),
    same(u"Kp3", translated(u"keys.kp3")),
    same(u"Kp4", translated(u"keys.kp4")),
    same(u"Kp5", translated(u"keys.kp5")),
    same(u"Kp6", translated(u"keys.kp6")),
    same(u"Kp7", translated(u"keys.kp7")),
    same(u"Kp8", translated(u"keys.kp8")),
    same(u"Kp9", translated(u"keys.kp9")),
    same(u"KpDelete", translated(u"keys.kpDelete")),
    same(u"KpDivide", translated(u"keys.kpDivide")),
    same(u"KpMultiply", translated(u"keys.kpMultiply")),
    same(u"KpMinus", translated(u"keys.kpMinus")),
    same(u"KpPlus", translated(u"keys.kpPlus")),

    perOs(u"PreviousTrack", fixed(u"\u23EE"), fixed(u"\u23EE"), fixed(u"\u23EE\uFE0F")),
    perOs(u"NextTrack", fixed(u"\u23ED"), fixed(u"\u23ED"), fixed(u"\u23ED\uFE0F")),
    perOs(u"PlayPause", fixed(u"\u23EF"), fixed(u"\u23EF"), fixed(u"\u23EF\uFE0F")),
    perOs(u"Pause", unlisted, unlisted, fixed(u"\u23F8\uFE0F")),
    same(u"PageUp", fixed(u"PG\u25B2")),
    same(u"PageDown", fixed(u"PG\u25BC")),
    same(u"Escape", fixed(u"Esc")),
    same(u"Return", fixed(u"\u21A9")),
    same(u"Tab", fixed(u"\u21E5")),
    same(u"UpArrow", fixed(u"\u2B06")),
    same(u"DownArrow", fixed(u"\u2B07")),
    same(u"LeftArrow", fixed(u"\u2B05")),
    same(u"RightArrow", fixed(u"\u27A1")),
    same(u"VolumeMute", fixed(u"\U0001F507")),

    same(u"BackQuote", fixed(u"`")),
    same(u"SemiColon", fixed(u";")),
    same(u"Quote", fixed(u"'")),
    same(u"Comma", fixed(u",")),
    same(u"Dot", fixed(u".")),
    same(u"Slash", fixed(u"/")),
    same(u"LeftBracket", fixed(u"[")),
    same(u"RightBracket", fixed(u"]")),
    same(u"BackSlash", fixed(u"\\")),
    same(u"Minus", fixed(u"-")),
    same(u"Equal", fixed(u"=")),

    same(u"LClick", translated(u"keys.leftClick")),
    same(u"MClick", translated(u"keys.middleClick")),
    same(u"RClick", translated(u"keys.rightClick")),
};

QString toQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

} // namespace

LabelStyle labelStyleFor(const QString& stored) {
    return storedChoice(stored, LabelStyle::Names);
}

LabelColumn labelColumnFor(HostSystem system) {
    switch (system.value_or(SystemType::Windows)) {
    case SystemType::MacOS: return LabelColumn::MacOS;
    case SystemType::Linux: return LabelColumn::Linux;
    case SystemType::Windows: return LabelColumn::Windows;
    }
    return LabelColumn::Windows;
}

std::span<const KeyLabelRow> keyLabels() {
    return kKeyLabels;
}

QString keyLabel(const QString& keyName, HostSystem system, const TranslateKey& translate) {
    return labelFromRows(kKeyLabels, keyName, system, translate).value_or(keyName);
}

std::optional<QString> labelFromRows(std::span<const KeyLabelRow> rows, const QString& keyName,
                                     HostSystem system, const TranslateKey& translate) {
    const auto column = std::size_t(labelColumnFor(system));
    for (const KeyLabelRow& row : rows) {
        if (QStringView(row.keyName) != keyName)
            continue;
        const LabelCell& cell = row.columns[column];
        switch (cell.kind) {
        case LabelCell::Unlisted:
            return std::nullopt;
        case LabelCell::Fixed:
            return toQString(cell.text);
        case LabelCell::Translation:
            // Without a catalogue the key itself is the most useful thing to show.
            return translate ? translate(toQString(cell.text)) : toQString(cell.text);
        }
    }
    return std::nullopt;
}

} // namespace tovik
