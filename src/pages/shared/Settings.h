#pragma once
// The one record of user options, `Settings`, and its three sections.
//
// Every field is declared once, in the tables below: its C++ type (which fixes
// its JSON type: bool is a JSON boolean, double a number, QString a text), its
// name (also its JSON key) and its default. The structs, their defaults, the
// defaults document and the typed readers are all generated from these rows,
// in row order, which is the member order of the settings file.
//
// The record itself travels as Json, so that members this build does not know
// and fields of an unexpected type survive a round trip through the store. The
// typed structs are read-only views for the pages: a field that is missing or
// has the wrong JSON type reads as its default.

#include "host/Json.h"

#include <QString>

#include <optional>

namespace tovik {

// The top-level fields other than `language` and the sections.
#define TOVIK_SETTINGS_FIELDS(FIELD)                                                               \
    FIELD(QString, theme, QStringLiteral("auto"))                                                  \
    FIELD(bool, autoStart, false)                                                                  \
    FIELD(bool, minimizeToTray, true)

#define TOVIK_MOUSE_SETTINGS_FIELDS(FIELD)                                                         \
    FIELD(bool, enableClickEffect, true)                                                           \
    FIELD(QString, clickEffectType, QStringLiteral("ripple"))                                      \
    FIELD(double, scale, 1)                                                                        \
    FIELD(double, speed, 1)

#define TOVIK_KEYBOARD_SETTINGS_FIELDS(FIELD)                                                      \
    FIELD(bool, enableKeyboardEcho, true)                                                          \
    FIELD(bool, enableClickEcho, true)                                                             \
    FIELD(bool, preview, false)                                                                    \
    FIELD(double, scale, 1)                                                                        \
    FIELD(QString, fgColor, QStringLiteral("rgba(190,255,255,1.0)"))                               \
    FIELD(QString, bgColor, QStringLiteral("rgba(0,0,0,0.5)"))                                     \
    FIELD(double, offsetX, 0)                                                                      \
    FIELD(double, offsetY, 0)

#define TOVIK_DRAWING_SETTINGS_FIELDS(FIELD) FIELD(QString, toggleShortcut, QStringLiteral("Alt+`"))

#define TOVIK_SETTINGS_MEMBER(type, name, defaultValue) type name = defaultValue;
#define TOVIK_SETTINGS_KEY(type, name, defaultValue) static constexpr const char* name = #name;

// The "mouse" section: click effects.
struct MouseSettings {
    struct Keys {
        TOVIK_MOUSE_SETTINGS_FIELDS(TOVIK_SETTINGS_KEY)
    };
    TOVIK_MOUSE_SETTINGS_FIELDS(TOVIK_SETTINGS_MEMBER)

    static MouseSettings fromJson(const Json& section);
    Json toJson() const;
    bool operator==(const MouseSettings&) const = default;
};

// The "keyboard" section: keystroke echo.
struct KeyboardSettings {
    struct Keys {
        TOVIK_KEYBOARD_SETTINGS_FIELDS(TOVIK_SETTINGS_KEY)
    };
    TOVIK_KEYBOARD_SETTINGS_FIELDS(TOVIK_SETTINGS_MEMBER)

    static KeyboardSettings fromJson(const Json& section);
    Json toJson() const;
    bool operator==(const KeyboardSettings&) const = default;
};

// The "drawing" section: the drawing-mode shortcut.
struct DrawingSettings {
    struct Keys {
        TOVIK_DRAWING_SETTINGS_FIELDS(TOVIK_SETTINGS_KEY)
    };
    TOVIK_DRAWING_SETTINGS_FIELDS(TOVIK_SETTINGS_MEMBER)

    static DrawingSettings fromJson(const Json& section);
    Json toJson() const;
    bool operator==(const DrawingSettings&) const = default;
};

struct Settings {
    struct Keys {
        TOVIK_SETTINGS_FIELDS(TOVIK_SETTINGS_KEY)
        static constexpr const char* language = "language";
        static constexpr const char* mouse = "mouse";
        static constexpr const char* keyboard = "keyboard";
        static constexpr const char* drawing = "drawing";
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

#undef TOVIK_SETTINGS_MEMBER
#undef TOVIK_SETTINGS_KEY

// The record of the defaults: every field above, no `language`.
const Json& defaultSettings();

// The record a page works with, built from what the store holds (null when it
// holds nothing): the defaults, each stored top-level member over them, then
// each section rebuilt field by field, default fields first and stored fields
// over them. A stored section that is not an object gives the default section.
// Members and fields the defaults lack are kept.
Json mergeWithDefaults(const Json& stored);

// The record with its known members in the order of the schema (theme,
// autoStart, minimizeToTray, language, mouse, keyboard, drawing), the others
// after them in their own order; the settings file is written in this order.
Json inSchemaOrder(const Json& record);

// The text under `key` of `object`, or nothing when `object` is no object or
// the member is missing or not a text.
std::optional<QString> textMember(const Json& object, const char* key);
// Likewise for a number and for a yes/no member.
std::optional<double> numberMember(const Json& object, const char* key);
std::optional<bool> booleanMember(const Json& object, const char* key);

// A number as the settings file holds it: whole numbers as JSON integers
// ("scale": 1, not 1.0), as any other writer of the file would.
Json settingsNumber(double value);

} // namespace tovik
