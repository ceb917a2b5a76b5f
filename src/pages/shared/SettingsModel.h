#pragma once
// A page's typed access to the settings: each section read as its struct, one
// read-merge-write for every change, and a signal per section when any page
// has stored a change.
//
// Under it the record stays Json in the SettingsStore, so that members this
// build does not know and fields of an unexpected type survive every write.
// Reads go to the store each time: the settings page is the only writer, but
// a read never trusts a copy the store might have moved past.

#include "Settings.h"

#include "core/Json.h"
#include "core/Result.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace tovik {

class HostBus;
class SettingsStore;
class ShortcutRegistry;
class StoreService;

class SettingsModel : public QObject {
    Q_OBJECT
public:
    // `shortcuts` moves the drawing shortcut when the drawing section is
    // written; overlay pages, which never write, pass null.
    SettingsModel(HostBus& bus, StoreService& stores, ShortcutRegistry* shortcuts = nullptr,
                  QObject* parent = nullptr);
    ~SettingsModel() override;

    // The whole record, every number within its range.
    Result<Settings> settings();
    // One section (MouseSettings, KeyboardSettings, DrawingSettings), every
    // number within its range.
    template <class Section> Result<Section> section();
    // One section as a panel shows it: numbers as stored, `fallback`'s value
    // for a field that is missing or of the wrong type.
    template <class Section> Result<Section> sectionAsStored(const Section& fallback = {});
    // The stored language, empty when none is stored.
    Result<QString> language();

    // The one way a page changes a section: reads the stored section, sets the
    // fields `change` names over it and stores it whole, then the store sends
    // the section's event. `before`, when given, receives the section as read
    // (see sectionAsStored()); it stays empty when the read failed, in which
    // case nothing was written.
    template <class Section>
    Status update(const SectionChange<Section>& change, std::optional<Section>* before = nullptr);
    // Stores the language code; a non-empty one is announced to every page.
    Status setLanguage(const QString& code);

    // The untyped record, for the few callers that need it whole.
    SettingsStore& store() { return *m_store; }

signals:
    // A page stored the section; `stored` is the section as the event carried it.
    void mouseChanged(const tovik::MouseSettings& mouse, const tovik::Json& stored);
    void keyboardChanged(const tovik::KeyboardSettings& keyboard, const tovik::Json& stored);
    void drawingChanged(const tovik::DrawingSettings& drawing, const tovik::Json& stored);
    void languageChanged(const QString& language);

private:
    void followEvents(HostBus& bus);

    std::unique_ptr<SettingsStore> m_store;
};

} // namespace tovik
