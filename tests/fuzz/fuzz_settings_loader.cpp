// Any bytes as "settings.bin": opening the store, loading the record over the
// defaults and reading it through the typed readers must never crash, every
// number must be read within its range, and a bad file must be kept aside
// rather than lost.

#include "core/bus/HostBus.h"
#include "pages/shared/Settings.h"
#include "pages/shared/SettingsStore.h"
#include "platform/common/JsonFileStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

using namespace tovik;

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

void check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir* dir = [] {
        qInstallMessageHandler(quiet); // every bad input logs a warning
        return new QTemporaryDir;
    }();
    const QString path = dir->filePath("settings.bin");
    const QString aside = JsonFileStore::corruptPath(path);
    QFile::remove(aside);

    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(path);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(file.write(bytes) == bytes.size());
    }

    HostBus bus;
    JsonFileStoreService service(dir->path());
    SettingsStore store(bus, service);
    const Result<Json> loaded = store.loadSettings();
    check(loaded.isOk());
    const Json& record = loaded.value();

    // The merge always gives complete object sections.
    for (const char* section : {"mouse", "keyboard", "drawing"})
        check(record.at(section).is_object());
    const Settings typed = Settings::fromJson(record);
    check(MouseSettings::fromJson(record.at("mouse")) == typed.mouse);
    check(KeyboardSettings::fromJson(record.at("keyboard")) == typed.keyboard);
    check(DrawingSettings::fromJson(record.at("drawing")) == typed.drawing);
    // Every number is read within its field's range.
    check(MouseSettings::Ranges::scale.contains(typed.mouse.scale));
    check(MouseSettings::Ranges::speed.contains(typed.mouse.speed));
    check(KeyboardSettings::Ranges::scale.contains(typed.keyboard.scale));
    check(KeyboardSettings::Ranges::offsetX.contains(typed.keyboard.offsetX));
    check(KeyboardSettings::Ranges::offsetY.contains(typed.keyboard.offsetY));
    (void)typed.toJson().dump();
    (void)record.dump(2, ' ', false, Json::error_handler_t::replace);

    // A store that came up empty from non-empty bytes has kept them aside.
    const bool parsed = JsonFileStore::parseDocument(bytes).has_value();
    if (size > 0 && !parsed) {
        QFile kept(aside);
        check(kept.open(QIODevice::ReadOnly) && kept.readAll() == bytes);
    }
    return 0;
}
