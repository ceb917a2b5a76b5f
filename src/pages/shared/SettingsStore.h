#pragma once
// The page-side module that reads and writes the `Settings` record and tells
// every page about changes.
//
// Each page has its own SettingsStore; all of them work on the host's one
// store for "settings.bin", opened by a page's first operation and kept for
// the page's life. Only the settings page writes.
//
// The operations are synchronous: the store service and the bus both run on
// the main thread, so each operation has its answer when it returns, and the
// events of an update have been delivered, in order, by then.

#include "core/Json.h"
#include "core/Result.h"

#include <QString>

#include <functional>
#include <optional>

namespace tovik {

class HostBus;
class KeyValueStore;
class ShortcutRegistry;
class StoreService;

inline const QString kSettingsFileName = QStringLiteral("settings.bin");
inline const QString kSettingsKey = QStringLiteral("settings");

class SettingsStore {
public:
    // `shortcuts` moves the drawing shortcut when an update carries a drawing
    // section; overlay pages, which never write, pass null.
    SettingsStore(HostBus& bus, StoreService& stores, ShortcutRegistry* shortcuts = nullptr);

    // The stored record over the defaults (see mergeWithDefaults()); the
    // defaults alone when nothing is stored. Numbers are as stored: the typed
    // readers (Settings.h) read them within their ranges.
    Result<Json> loadSettings();

    // Replaces each top-level member of the record that `partial` holds (a
    // section replaces the whole section), saves, then emits in this order:
    // "mouse-settings-updated", "keyboard-settings-updated", "language-updated"
    // (only for a non-empty language text), "drawing-settings-updated", and
    // for a drawing section moves the drawing shortcut: the new one is
    // registered before the previous one is released. A member counts when
    // present and not null. Returns the stored record. A failure to move the
    // shortcut fails the update, though the record has already been saved.
    Result<Json> updateSettings(const Json& partial);

    // The read-merge-write of one section ("mouse", "keyboard" or "drawing")
    // in a single read of the store: the section as loaded with each member of
    // `changes` set over it (the others keep their stored values, known or
    // not), stored whole by the steps of updateSettings(). `before`, when
    // given, receives the section as read, and stays null when the read failed
    // (nothing was written then). A drawing change that does not name
    // "toggleShortcut" leaves the drawing shortcut's registration as it is.
    Result<Json> updateSection(const char* section, const Json& changes, Json* before = nullptr);

    // One top-level member of loadSettings(), or nothing when it has none.
    Result<std::optional<Json>> getSetting(const QString& name);

private:
    Result<KeyValueStore*> store();
    // The steps every update shares: the previous record is read once, and
    // the partial record `partialOf` makes of it is written over it.
    // `movesShortcut` false: a drawing change that does not name the drawing
    // shortcut leaves its registration alone.
    Result<Json> update(const std::function<Json(const Json& previous)>& partialOf,
                        bool movesShortcut = true);
    Result<Json> write(KeyValueStore& store, const Json& previous, const Json& partial,
                       bool movesShortcut);
    Status emitToAll(const QString& event, const Json& payload);
    void emitLogged(const QString& event, const Json& payload);
    Status moveShortcut(const Json& previous, const Json& stored, bool movesShortcut);

    HostBus& m_bus;
    StoreService& m_stores;
    ShortcutRegistry* m_shortcuts;
    KeyValueStore* m_store = nullptr;
};

} // namespace tovik
