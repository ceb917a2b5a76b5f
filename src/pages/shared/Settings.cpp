#include "Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tovik {
namespace {

// How a reader takes a stored number: within its field's range (the boards),
// or as stored (a panel's number field, which shows what the file holds).
enum class Numbers { WithinRange, AsStored };

// Typed reads: anything but the field's own JSON type leaves the value the
// field has.
void read(const Json& object, const char* key, bool& field, NumberRange, Numbers) {
    field = booleanMember(object, key).value_or(field);
}

void read(const Json& object, const char* key, double& field, NumberRange range, Numbers numbers) {
    if (const std::optional<double> stored = numberMember(object, key))
        field = numbers == Numbers::WithinRange ? range.clamp(*stored, field) : *stored;
}

void read(const Json& object, const char* key, QString& field, NumberRange, Numbers) {
    field = textMember(object, key).value_or(field);
}

// A choice is parsed here once; an empty text leaves the value the field has.
template <SettingsChoice E>
void read(const Json& object, const char* key, E& field, NumberRange, Numbers) {
    if (const std::optional<QString> stored = textMember(object, key))
        field = storedChoice(*stored, field);
}

void read(const Json& object, const char* key, QStringList& field, NumberRange, Numbers) {
    field = listMember(object, key).value_or(field);
}

#define TOVIK_READ_FIELD(type, name, defaultValue, range)                                          \
    read(object, Keys::name, typed.name, range, numbers);
#define TOVIK_WRITE_FIELD(type, name, defaultValue, range) object[Keys::name] = settingsValue(name);

} // namespace

// The readers and the writer of one section.
#define TOVIK_DEFINE_SECTION(Section, FIELDS)                                                      \
    static Section read##Section(const Json& object, Section typed, Numbers numbers) {             \
        using Keys = Section::Keys;                                                                \
        if (object.is_object()) {                                                                  \
            FIELDS(TOVIK_READ_FIELD)                                                               \
        }                                                                                          \
        return typed;                                                                              \
    }                                                                                              \
    Section Section::fromJson(const Json& object) {                                                \
        return read##Section(object, Section(), Numbers::WithinRange);                             \
    }                                                                                              \
    Section Section::asStored(const Json& object) {                                                \
        return read##Section(object, Section(), Numbers::AsStored);                                \
    }                                                                                              \
    Section Section::asStored(const Json& object, const Section& fallback) {                       \
        return read##Section(object, fallback, Numbers::AsStored);                                 \
    }                                                                                              \
    Json Section::toJson() const {                                                                 \
        Json object = Json::object();                                                              \
        FIELDS(TOVIK_WRITE_FIELD)                                                                  \
        return object;                                                                             \
    }

TOVIK_DEFINE_SECTION(MouseSettings, TOVIK_MOUSE_SETTINGS_FIELDS)
TOVIK_DEFINE_SECTION(KeyboardSettings, TOVIK_KEYBOARD_SETTINGS_FIELDS)
TOVIK_DEFINE_SECTION(DrawingSettings, TOVIK_DRAWING_SETTINGS_FIELDS)

Settings Settings::fromJson(const Json& record) {
    Settings typed;
    if (!record.is_object())
        return typed;
    const Json& object = record;
    constexpr Numbers numbers = Numbers::WithinRange;
    TOVIK_SETTINGS_FIELDS(TOVIK_READ_FIELD)
    typed.language = textMember(record, Keys::language);
    const Json none;
    const auto section = [&](const char* key) -> const Json& {
        const auto it = record.find(key);
        return it == record.end() ? none : *it;
    };
    typed.mouse = MouseSettings::fromJson(section(Keys::mouse));
    typed.keyboard = KeyboardSettings::fromJson(section(Keys::keyboard));
    typed.drawing = DrawingSettings::fromJson(section(Keys::drawing));
    return typed;
}

Json Settings::toJson() const {
    Json object = Json::object();
    TOVIK_SETTINGS_FIELDS(TOVIK_WRITE_FIELD)
    if (language)
        object[Keys::language] = language->toStdString();
    object[Keys::mouse] = mouse.toJson();
    object[Keys::keyboard] = keyboard.toJson();
    object[Keys::drawing] = drawing.toJson();
    return object;
}

#undef TOVIK_DEFINE_SECTION
#undef TOVIK_READ_FIELD
#undef TOVIK_WRITE_FIELD

double NumberRange::clamp(double value, double fallback) const {
    if (std::isnan(value))
        return fallback;
    return std::clamp(value, min, max);
}

const Json& defaultSettings() {
    static const Json defaults = Settings{}.toJson();
    return defaults;
}

Json mergeWithDefaults(const Json& stored) {
    const Json& defaults = defaultSettings();
    Json record = defaults;
    if (stored.is_object()) {
        // Replacing a member keeps its place; a new member goes to the end.
        for (auto it = stored.begin(); it != stored.end(); ++it)
            record[it.key()] = it.value();
    }
    for (const char* key :
         {Settings::Keys::mouse, Settings::Keys::keyboard, Settings::Keys::drawing}) {
        Json section = defaults.at(key);
        const auto storedSection = stored.is_object() ? stored.find(key) : stored.end();
        if (storedSection != stored.end() && storedSection->is_object()) {
            for (auto it = storedSection->begin(); it != storedSection->end(); ++it)
                section[it.key()] = it.value();
        }
        record[key] = std::move(section);
    }
    return inSchemaOrder(record);
}

Json withoutLivePreview(const Json& record) {
    const char* keyboard = Settings::Keys::keyboard;
    const char* preview = KeyboardSettings::Keys::preview;
    if (booleanMember(record.is_object() ? record.value(keyboard, Json()) : Json(), preview) !=
        true)
        return record;
    Json filed = record;
    filed[keyboard][preview] = false;
    return filed;
}

Json inSchemaOrder(const Json& record) {
    if (!record.is_object())
        return record;
    using Keys = Settings::Keys;
    static constexpr const char* kOrder[] = {Keys::theme,    Keys::autoStart, Keys::minimizeToTray,
                                             Keys::language, Keys::mouse,     Keys::keyboard,
                                             Keys::drawing};
    Json ordered = Json::object();
    for (const char* key : kOrder) {
        if (const auto it = record.find(key); it != record.end())
            ordered[key] = *it;
    }
    for (auto it = record.begin(); it != record.end(); ++it) {
        if (!ordered.contains(it.key()))
            ordered[it.key()] = it.value();
    }
    return ordered;
}

namespace {

// The member under `key` when `object` is an object that has one of the type
// `isType` accepts.
const Json* typedMember(const Json& object, const char* key, bool (Json::*isType)() const) {
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it != object.end() && ((*it).*isType)() ? &*it : nullptr;
}

} // namespace

std::optional<QString> textMember(const Json& object, const char* key) {
    if (const Json* member = typedMember(object, key, &Json::is_string))
        return QString::fromStdString(member->get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<double> numberMember(const Json& object, const char* key) {
    if (const Json* member = typedMember(object, key, &Json::is_number))
        return member->get<double>();
    return std::nullopt;
}

std::optional<bool> booleanMember(const Json& object, const char* key) {
    if (const Json* member = typedMember(object, key, &Json::is_boolean))
        return member->get<bool>();
    return std::nullopt;
}

std::optional<QStringList> listMember(const Json& object, const char* key) {
    const Json* member = typedMember(object, key, &Json::is_array);
    if (!member)
        return std::nullopt;
    QStringList entries;
    for (const Json& entry : *member) {
        if (entry.is_string())
            entries << QString::fromStdString(entry.get_ref<const std::string&>());
    }
    return cleanedList(entries);
}

QStringList cleanedList(const QStringList& entries) {
    QStringList cleaned;
    for (const QString& entry : entries) {
        if (cleaned.size() == kMaxListEntries)
            break;
        const QString text = entry.trimmed();
        if (text.isEmpty() || text.size() > kMaxListEntryLength ||
            cleaned.contains(text, Qt::CaseInsensitive))
            continue;
        cleaned << text;
    }
    return cleaned;
}

QStringList defaultExcludedApps() {
    // As the windows name themselves: a Qt or GTK program by its binary's name
    // (the name it was started as: "pinentry" through the alternatives link),
    // an Xt program by its class.
    return {
        // Password managers.
        QStringLiteral("keepassxc"), QStringLiteral("1password"), QStringLiteral("bitwarden"),
        QStringLiteral("enpass"),
        // Prompts for a passphrase, a key's password or an administrator's.
        QStringLiteral("pinentry"), QStringLiteral("pinentry-gtk-2"), QStringLiteral("pinentry-qt"),
        QStringLiteral("gcr-prompter"), QStringLiteral("polkit-gnome-authentication-agent-1"),
        QStringLiteral("polkit-kde-authentication-agent-1"),
        QStringLiteral("polkit-mate-authentication-agent-1"), QStringLiteral("lxpolkit"),
        QStringLiteral("ssh-askpass"), QStringLiteral("SshAskpass"),
        QStringLiteral("gnome-ssh-askpass"), QStringLiteral("ksshaskpass"),
        QStringLiteral("seahorse-ssh-askpass"),
    };
}

Json settingsValue(bool value) {
    return value;
}

Json settingsValue(double value) {
    return settingsNumber(value);
}

Json settingsValue(const QString& value) {
    return value.toStdString();
}

Json settingsValue(const QStringList& value) {
    Json array = Json::array();
    for (const QString& entry : value)
        array.push_back(entry.toStdString());
    return array;
}

Json settingsNumber(double value) {
    constexpr double kExactIntegers = 9007199254740992.0; // 2^53
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) <= kExactIntegers)
        return static_cast<std::int64_t>(value);
    return value;
}

} // namespace tovik
