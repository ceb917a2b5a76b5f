#include "SettingsStore.h"

#include "Settings.h"
#include "ShortcutRegistry.h"

#include "core/KeyValueStore.h"
#include "core/Logging.h"
#include "core/bus/HostBus.h"

#include <string_view>

namespace tovik {
namespace {

bool holds(const Json& partial, const char* key) {
    const auto it = partial.find(key);
    return it != partial.end() && !it->is_null();
}

const Json& member(const Json& record, const char* key) {
    static const Json none;
    const auto it = record.find(key);
    return it == record.end() ? none : *it;
}

} // namespace

SettingsStore::SettingsStore(HostBus& bus, StoreService& stores, ShortcutRegistry* shortcuts)
    : m_bus(bus), m_stores(stores), m_shortcuts(shortcuts) {}

Result<KeyValueStore*> SettingsStore::store() {
    if (!m_store) {
        Result<KeyValueStore*> opened = m_stores.open(kSettingsFileName);
        if (!opened)
            return opened;
        m_store = opened.value();
    }
    return m_store;
}

Result<Json> SettingsStore::loadSettings() {
    const Result<KeyValueStore*> handle = store();
    if (!handle)
        return Error{handle.error()};
    const std::optional<Json> stored = handle.value()->get(kSettingsKey);
    return mergeWithDefaults(stored.value_or(Json()));
}

Result<std::optional<Json>> SettingsStore::getSetting(const QString& name) {
    const Result<Json> record = loadSettings();
    if (!record)
        return Error{record.error()};
    const auto it = record.value().find(name.toStdString());
    if (it == record.value().end())
        return std::optional<Json>();
    return std::optional<Json>(*it);
}

Result<Json> SettingsStore::updateSettings(const Json& partial) {
    if (!partial.is_object())
        return Error{QStringLiteral("a settings update must be an object")};
    return update([&](const Json&) { return partial; });
}

Result<Json> SettingsStore::updateSection(const char* section, const Json& changes, Json* before) {
    if (!changes.is_object())
        return Error{QStringLiteral("a section's changes must be an object")};
    const bool movesShortcut = std::string_view(section) != Settings::Keys::drawing ||
                               holds(changes, DrawingSettings::Keys::toggleShortcut);
    return update([&](const Json& previous) {
        // The merge over the defaults gives every section as an object.
        Json stored = member(previous, section);
        if (before)
            *before = stored;
        // A member set again keeps its place; a new one goes to the end.
        for (auto it = changes.begin(); it != changes.end(); ++it)
            stored[it.key()] = it.value();
        Json partial = Json::object();
        partial[section] = std::move(stored);
        return partial;
    }, movesShortcut);
}

Result<Json> SettingsStore::update(const std::function<Json(const Json& previous)>& partialOf,
                                   bool movesShortcut) {
    const Result<KeyValueStore*> handle = store();
    if (!handle)
        return Error{handle.error()};
    const Result<Json> previous = loadSettings();
    if (!previous)
        return previous;
    return write(*handle.value(), previous.value(), partialOf(previous.value()), movesShortcut);
}

Result<Json> SettingsStore::write(KeyValueStore& handle, const Json& previous,
                                  const Json& partial, bool movesShortcut) {
    Json stored = previous;
    for (auto it = partial.begin(); it != partial.end(); ++it)
        stored[it.key()] = it.value();
    stored = inSchemaOrder(stored);

    handle.set(kSettingsKey, stored);
    if (const Status saved = handle.save(); !saved)
        return Error{saved.error()};

    using Keys = Settings::Keys;
    if (holds(partial, Keys::mouse))
        emitLogged(events::mouseSettingsUpdated, stored.at(Keys::mouse));
    if (holds(partial, Keys::keyboard))
        emitLogged(events::keyboardSettingsUpdated, stored.at(Keys::keyboard));
    if (const auto language = textMember(partial, Keys::language); language && !language->isEmpty())
        emitLogged(events::languageUpdated,
                   Json{{Keys::language, stored.at(Keys::language)}});
    if (holds(partial, Keys::drawing)) {
        if (const Status moved = moveShortcut(previous, stored, movesShortcut); !moved)
            return Error{moved.error()};
    }
    return stored;
}

// The drawing branch: any failure ends the update, unlogged here.
Status SettingsStore::moveShortcut(const Json& previous, const Json& stored,
                                   bool movesShortcut) {
    using Keys = Settings::Keys;
    const char* toggleShortcut = DrawingSettings::Keys::toggleShortcut;
    const Json& drawing = stored.at(Keys::drawing);
    if (const Status emitted = emitToAll(events::drawingSettingsUpdated, drawing);
        !emitted)
        return emitted;
    if (!movesShortcut)
        return Status::ok();

    const std::optional<QString> next = textMember(drawing, toggleShortcut);
    if (next && !next->isEmpty()) {
        if (!m_shortcuts)
            return Error{QStringLiteral("this page cannot register shortcuts")};
        if (const Status registered = m_shortcuts->registerShortcut(*next); !registered)
            return registered;
    }
    // An empty accelerator is never registered, so there is nothing to release.
    const std::optional<QString> old = textMember(member(previous, Keys::drawing), toggleShortcut);
    if (old && !old->isEmpty() && m_shortcuts)
        m_shortcuts->unregisterShortcut(*old);
    return Status::ok();
}

// The bus delivers every event it is given; the status keeps the failure
// path in one place should emission ever be able to fail.
Status SettingsStore::emitToAll(const QString& event, const Json& payload) {
    m_bus.emitEvent(EventTarget::all(), event, payload);
    return Status::ok();
}

void SettingsStore::emitLogged(const QString& event, const Json& payload) {
    if (const Status emitted = emitToAll(event, payload); !emitted)
        qCWarning(lcConsole).noquote()
            << QStringLiteral("Failed to emit %1 event:").arg(event) << emitted.error();
}

} // namespace tovik
