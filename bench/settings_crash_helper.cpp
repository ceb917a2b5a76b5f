// Helper of bench/settings_crash.
//
//   settings_crash_helper write <folder> [direct]
//       Saves settings.bin in <folder> over and over until killed: through
//       JsonFileStore, or with "direct", by truncating and rewriting the file
//       in place, for comparison. Prints "ready" once the first save is done.
//   settings_crash_helper check <folder>
//       Exits 0 when settings.bin holds a JSON object with a "settings"
//       object, 1 otherwise.

#include "pages/shared/Settings.h"
#include "platform/common/JsonFileStore.h"

#include <QFile>
#include <QRandomGenerator>

#include <cstdio>
#include <cstring>

using namespace tovik;

namespace {

// A record whose size varies from save to save, up to a few hundred KiB, so
// that a kill can land anywhere in a write.
Json record(quint64 count) {
    Json settings = defaultSettings();
    settings["mouse"]["scale"] = count % 50 / 10.0 + 0.1;
    settings["benchPadding"] = std::string(QRandomGenerator::global()->bounded(256 * 1024), 'x');
    return settings;
}

int writeForever(const QString& folder, bool direct) {
    const QString path = folder + QStringLiteral("/settings.bin");
    std::optional<JsonFileStore> store;
    // Unspaced, so that every save writes and a kill can land in any write.
    if (!direct)
        store.emplace(path, JsonFileStore::FileForms{}, std::chrono::milliseconds(0));
    for (quint64 count = 0;; ++count) {
        if (direct) {
            const std::string text = Json{{"settings", record(count)}}.dump(2);
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return 1;
            file.write(text.data(), qint64(text.size()));
            file.close();
        } else {
            store->set(QStringLiteral("settings"), record(count));
            if (!store->save())
                return 1;
        }
        if (count == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}

int check(const QString& folder) {
    QFile file(folder + QStringLiteral("/settings.bin"));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const std::optional<Json> document = JsonFileStore::parseDocument(file.readAll());
    return document && document->contains("settings") && document->at("settings").is_object() ? 0
                                                                                              : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "write") == 0)
        return writeForever(QString::fromLocal8Bit(argv[2]),
                            argc >= 4 && std::strcmp(argv[3], "direct") == 0);
    if (argc == 3 && std::strcmp(argv[1], "check") == 0)
        return check(QString::fromLocal8Bit(argv[2]));
    std::fputs("usage: settings_crash_helper write <folder> [direct] | check <folder>\n", stderr);
    return 2;
}
