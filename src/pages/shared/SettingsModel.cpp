#include "SettingsModel.h"

#include "SettingsStore.h"

#include "core/bus/BusNames.h"
#include "core/bus/HostBus.h"

namespace tovik {
namespace {

// The section of a loaded record; the merge over the defaults always gives one.
const Json& sectionOf(const Json& record, const char* key) {
    static const Json none;
    const auto it = record.find(key);
    return it == record.end() ? none : *it;
}

} // namespace

SettingsModel::SettingsModel(HostBus& bus, StoreService& stores, ShortcutRegistry* shortcuts,
                             QObject* parent)
    : QObject(parent), m_store(std::make_unique<SettingsStore>(bus, stores, shortcuts)) {
    followEvents(bus);
}

SettingsModel::~SettingsModel() = default;

// The events are the one source of the signals, whichever page wrote: the
// writer's own model hears its change the way every other page does.
void SettingsModel::followEvents(HostBus& bus) {
    bus.listenApp(events::mouseSettingsUpdated, this, [this](const Json& payload) {
        emit mouseChanged(MouseSettings::fromJson(payload), payload);
    });
    bus.listenApp(events::keyboardSettingsUpdated, this, [this](const Json& payload) {
        emit keyboardChanged(KeyboardSettings::fromJson(payload), payload);
    });
    bus.listenApp(events::drawingSettingsUpdated, this, [this](const Json& payload) {
        emit drawingChanged(DrawingSettings::fromJson(payload), payload);
    });
    bus.listenApp(events::languageUpdated, this, [this](const Json& payload) {
        if (const std::optional<QString> code = textMember(payload, Settings::Keys::language))
            emit languageChanged(*code);
    });
}

Result<Settings> SettingsModel::settings() {
    const Result<Json> record = m_store->loadSettings();
    if (!record)
        return Error{record.error()};
    return Settings::fromJson(record.value());
}

template <class Section> Result<Section> SettingsModel::section() {
    const Result<Json> record = m_store->loadSettings();
    if (!record)
        return Error{record.error()};
    return Section::fromJson(sectionOf(record.value(), Section::kKey));
}

template <class Section> Result<Section> SettingsModel::sectionAsStored(const Section& fallback) {
    const Result<Json> record = m_store->loadSettings();
    if (!record)
        return Error{record.error()};
    return Section::asStored(sectionOf(record.value(), Section::kKey), fallback);
}

Result<QString> SettingsModel::language() {
    const Result<Json> record = m_store->loadSettings();
    if (!record)
        return Error{record.error()};
    return textMember(record.value(), Settings::Keys::language).value_or(QString());
}

template <class Section>
Status SettingsModel::update(const SectionChange<Section>& change, std::optional<Section>* before) {
    Json read;
    const Result<Json> stored = m_store->updateSection(Section::kKey, change.members(), &read);
    if (before && !read.is_null())
        *before = Section::asStored(read);
    return stored.status();
}

Status SettingsModel::setLanguage(const QString& code) {
    return m_store->updateSettings(Json{{Settings::Keys::language, code.toStdString()}}).status();
}

#define TOVIK_SETTINGS_MODEL_SECTION(Section)                                                      \
    template Result<Section> SettingsModel::section<Section>();                                    \
    template Result<Section> SettingsModel::sectionAsStored<Section>(const Section&);              \
    template Status SettingsModel::update<Section>(const SectionChange<Section>&,                  \
                                                   std::optional<Section>*);
TOVIK_SETTINGS_MODEL_SECTION(MouseSettings)
TOVIK_SETTINGS_MODEL_SECTION(KeyboardSettings)
TOVIK_SETTINGS_MODEL_SECTION(DrawingSettings)
#undef TOVIK_SETTINGS_MODEL_SECTION

} // namespace tovik
