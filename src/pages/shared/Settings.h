#pragma once
// The one record of user options, `Settings`, and its three sections.
//
// Every field is declared once, in the tables below: its C++ type (which fixes
// its JSON type: bool is a JSON boolean, double a number, QString a text, an
// enum of SettingsChoices.h a text among its names, a QStringList an array of
// texts kept within the bounds of cleanedList()), its name (also its JSON
// key), its default and, for a number, the range its panel offers. The
// structs, their defaults, the defaults document, the ranges and the typed
// readers are all generated from these rows, in row order, which is the
// member order of the settings file.
//
// The record itself travels as Json, so that members this build does not know
// and fields of an unexpected type survive a round trip through the store. The
// typed structs are views of it: a field that is missing or has the wrong JSON
// type reads as its default, a number outside its range as the nearest end of
// the range, a choice's text as storedChoice() reads it (a name this build does
// not know as the enum's `ifUnknown`). Only a change writes a field, so a
// stored text no value names stays in the file until the user picks another.
// A change is written as a SectionChange, which sets the fields it names over
// the stored section and leaves every other member as it is.
//
// A new setting is one row in a table below; SettingsModel (the pages' typed
// access to the store) and the change events carry it from there.

#include "SettingsChoices.h"

#include "core/Json.h"

#include <QString>
#include <QStringList>

#include <limits>
#include <optional>
#include <type_traits>

namespace tovik {

// The values a number field may take, ends included. Any stored number is
// read within them, whatever the file holds: a speed of 1e-308 would make an
// effect run for ever, an offset of -1e9 put the bubble off every screen.
struct NumberRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();

    constexpr NumberRange() = default;
    constexpr NumberRange(double lowest, double highest) : min(lowest), max(highest) {}

    // The nearest value within the range; `fallback` for NaN.
    double clamp(double value, double fallback) const;
    bool contains(double value) const { return value >= min && value <= max; }
};

// The range column of the fields that are not numbers.
inline constexpr NumberRange kAnyValue{};

// A list field holds texts only, each trimmed and not empty, the same text
// (whatever its case) once, at most this many of them and each at most this
// long: what a hand-edited file holds beyond that reads as left out.
inline constexpr qsizetype kMaxListEntries = 64;
inline constexpr qsizetype kMaxListEntryLength = 256;

// `entries` within those bounds, in their order: the first of equal texts kept.
QStringList cleanedList(const QStringList& entries);

// The window classes during whose focus nothing is echoed, by default: the
// password managers and the prompts that ask for secrets (WM_CLASS, either
// of its two names).
QStringList defaultExcludedApps();

// The top-level fields other than `language` and the sections.
#define TOVIK_SETTINGS_FIELDS(FIELD)                                                               \
    FIELD(QString, theme, QStringLiteral("auto"), kAnyValue)                                       \
    FIELD(bool, autoStart, false, kAnyValue)                                                       \
    FIELD(bool, minimizeToTray, true, kAnyValue)

#define TOVIK_MOUSE_SETTINGS_FIELDS(FIELD)                                                         \
    FIELD(bool, enableClickEffect, true, kAnyValue)                                                \
    FIELD(ClickEffectType, clickEffectType, ClickEffectType::Ripple, kAnyValue)                    \
    FIELD(double, scale, 1, NumberRange(0.1, 5))                                                   \
    FIELD(double, speed, 1, NumberRange(0.1, 5))                                                   \
    FIELD(PointerHighlight, pointerHighlight, PointerHighlight::Off, kAnyValue)                    \
    FIELD(QString, highlightColor, QStringLiteral("rgba(255,220,0,0.45)"), kAnyValue)              \
    FIELD(double, highlightRadius, 28, NumberRange(12, 80))                                        \
    FIELD(QString, spotlightShortcut, QString(), kAnyValue)

#define TOVIK_KEYBOARD_SETTINGS_FIELDS(FIELD)                                                      \
    FIELD(bool, enableKeyboardEcho, true, kAnyValue)                                               \
    FIELD(bool, enableClickEcho, true, kAnyValue)                                                  \
    FIELD(bool, preview, false, kAnyValue)                                                         \
    FIELD(double, scale, 1, NumberRange(0.5, 3))                                                   \
    FIELD(QString, fgColor, QStringLiteral("rgba(190,255,255,1.0)"), kAnyValue)                    \
    FIELD(QString, bgColor, QStringLiteral("rgba(0,0,0,0.5)"), kAnyValue)                          \
    FIELD(double, offsetX, 0, NumberRange(-200, 200))                                              \
    FIELD(double, offsetY, 0, NumberRange(-200, 200))                                              \
    FIELD(EchoStyle, echoStyle, EchoStyle::Held, kAnyValue)                                        \
    FIELD(double, historySeconds, 2.5, NumberRange(0.5, 10))                                       \
    FIELD(LabelStyle, labelStyle, LabelStyle::Names, kAnyValue)                                    \
    FIELD(bool, onlyShortcuts, false, kAnyValue)                                                   \
    FIELD(bool, enableWheelEcho, false, kAnyValue)                                                 \
    FIELD(QString, pauseEchoShortcut, QString(), kAnyValue)                                      \
    FIELD(QStringList, excludedApps, defaultExcludedApps(), kAnyValue)                             \
    FIELD(EchoMonitors, echoMonitors, EchoMonitors::All, kAnyValue)                                \
    FIELD(EchoPosition, echoPosition, EchoPosition::Bottom, kAnyValue)

#define TOVIK_DRAWING_SETTINGS_FIELDS(FIELD)                                                       \
    FIELD(QString, toggleShortcut, QStringLiteral("Alt+`"), kAnyValue)                             \
    FIELD(QString, zoomShortcut, QStringLiteral("Ctrl+Alt+Z"), kAnyValue)                         \
    FIELD(double, zoomFactor, 2, NumberRange(1.25, 8))                                            \
    FIELD(QString, timerShortcut, QString(), kAnyValue)                                            \
    FIELD(double, timerMinutes, 10, NumberRange(1, 99))

#define TOVIK_SETTINGS_MEMBER(type, name, defaultValue, range) type name = defaultValue;
#define TOVIK_SETTINGS_KEY(type, name, defaultValue, range)                                        \
    static constexpr const char* name = #name;
#define TOVIK_SETTINGS_RANGE(type, name, defaultValue, range)                                      \
    static constexpr NumberRange name = range;
#define TOVIK_SETTINGS_KEY_OF(type, name, defaultValue, range)                                     \
    if constexpr (std::is_same_v<T, type>) {                                                       \
        if (field == &Self::name)                                                                  \
            return Keys::name;                                                                     \
    }

// What every section has, from its table:
// - `kKey`, its member name in the record; `Keys` and `Ranges`, by field name;
// - the fields, each with its default;
// - fromJson(): the section as the boards use it, every number within its
//   range and the default for a field that is missing or of the wrong type;
// - asStored(): the section as a panel shows it, numbers as stored and the
//   value of `fallback` (the default when not given) for a field that is
//   missing or of the wrong type;
// - toJson(): the section in table order;
// - keyOf(): the JSON key of a field, named by its member (&Section::field).
#define TOVIK_SETTINGS_SECTION(Section, sectionKey, FIELDS)                                        \
    using Self = Section;                                                                          \
    static constexpr const char* kKey = sectionKey;                                                \
    struct Keys {                                                                                  \
        FIELDS(TOVIK_SETTINGS_KEY)                                                                 \
    };                                                                                             \
    struct Ranges {                                                                                \
        FIELDS(TOVIK_SETTINGS_RANGE)                                                               \
    };                                                                                             \
    FIELDS(TOVIK_SETTINGS_MEMBER)                                                                  \
                                                                                                   \
    static Section fromJson(const Json& section);                                                  \
    static Section asStored(const Json& section);                                                  \
    static Section asStored(const Json& section, const Section& fallback);                         \
    Json toJson() const;                                                                           \
    template <class T> static constexpr const char* keyOf(T Section::*field) {                     \
        FIELDS(TOVIK_SETTINGS_KEY_OF)                                                              \
        return nullptr;                                                                            \
    }                                                                                              \
    bool operator==(const Section&) const = default;

// The "mouse" section: click effects and the pointer's highlight.
struct MouseSettings {
    TOVIK_SETTINGS_SECTION(MouseSettings, "mouse", TOVIK_MOUSE_SETTINGS_FIELDS)
};

// The "keyboard" section: keystroke echo.
struct KeyboardSettings {
    TOVIK_SETTINGS_SECTION(KeyboardSettings, "keyboard", TOVIK_KEYBOARD_SETTINGS_FIELDS)
};

// The "drawing" section: the drawing-mode shortcut, the still zoom and the
// break timer.
struct DrawingSettings {
    TOVIK_SETTINGS_SECTION(DrawingSettings, "drawing", TOVIK_DRAWING_SETTINGS_FIELDS)
};

struct Settings {
    struct Keys {
        TOVIK_SETTINGS_FIELDS(TOVIK_SETTINGS_KEY)
        static constexpr const char* language = "language";
        static constexpr const char* mouse = MouseSettings::kKey;
        static constexpr const char* keyboard = KeyboardSettings::kKey;
        static constexpr const char* drawing = DrawingSettings::kKey;
    };
    TOVIK_SETTINGS_FIELDS(TOVIK_SETTINGS_MEMBER)
    std::optional<QString> language; // absent until the first start stores one
    MouseSettings mouse;
    KeyboardSettings keyboard;
    DrawingSettings drawing;

    static Settings fromJson(const Json& record);
    // The record in file order; `language` only when present.
    Json toJson() const;
    bool operator==(const Settings&) const = default;
};

#undef TOVIK_SETTINGS_SECTION
#undef TOVIK_SETTINGS_MEMBER
#undef TOVIK_SETTINGS_KEY
#undef TOVIK_SETTINGS_RANGE
#undef TOVIK_SETTINGS_KEY_OF

// The record of the defaults: every field above, no `language`.
const Json& defaultSettings();

// The record a page works with, built from what the store holds (null when it
// holds nothing): the defaults, each stored top-level member over them, then
// each section rebuilt field by field, default fields first and stored fields
// over them. A stored section that is not an object gives the default section.
// Members and fields the defaults lack are kept.
Json mergeWithDefaults(const Json& stored);

// The record as the settings file keeps it: a live preview of the Keyboard
// panel ("preview": true) is for the boards only and is kept as false, in its
// place, so that a copy quit or restarted during a preview never starts with
// a sample bubble over the presentation.
Json withoutLivePreview(const Json& record);

// The record with its known members in the order of the schema (theme,
// autoStart, minimizeToTray, language, mouse, keyboard, drawing), the others
// after them in their own order; the settings file is written in this order.
Json inSchemaOrder(const Json& record);

// The text under `key` of `object`, or nothing when `object` is no object or
// the member is missing or not a text.
std::optional<QString> textMember(const Json& object, const char* key);
// Likewise for a number, a yes/no member and a list of texts (its members
// that are no texts left out, the rest cleanedList()).
std::optional<double> numberMember(const Json& object, const char* key);
std::optional<bool> booleanMember(const Json& object, const char* key);
std::optional<QStringList> listMember(const Json& object, const char* key);

// A number as the settings file holds it: whole numbers as JSON integers
// ("scale": 1, not 1.0), as any other writer of the file would.
Json settingsNumber(double value);

// A field's value as the file holds it: bool as a JSON boolean, double as
// settingsNumber(), QString as a text, a choice as its name, QStringList as
// an array of texts.
Json settingsValue(bool value);
Json settingsValue(double value);
Json settingsValue(const QString& value);
Json settingsValue(const QStringList& value);
template <SettingsChoice E> Json settingsValue(E value) {
    return settingsValue(QString(choiceName(value)));
}

// The fields one update sets in a section, each named by its member
// (`change.set(&KeyboardSettings::scale, 2)`): the key comes from the table,
// the JSON type from the member's type. Fields it does not set keep what the
// store holds, known or not, well-typed or not.
template <class Section> class SectionChange {
public:
    template <class T> SectionChange& set(T Section::*field, const std::type_identity_t<T>& value) {
        m_members[Section::keyOf(field)] = settingsValue(value);
        return *this;
    }
    // The members to set over the stored section, in the order they were set.
    const Json& members() const { return m_members; }

private:
    Json m_members = Json::object();
};

} // namespace tovik
