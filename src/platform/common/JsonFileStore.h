#pragma once
// Key-value stores kept as JSON documents, for Linux and macOS.
//
// The file holds one JSON object, key → value, pretty-printed with two spaces
// in the order the keys were first set. Saves are atomic (a temporary file in
// the same folder, flushed to disk, then renamed over the old one), so a crash
// leaves either the old file or the new one, never a piece of either.
//
// Saves are spaced: a save writes at once when the last write is at least
// `writeSpacing` old, else one write follows when that time is up, with
// whatever the store holds then. A slider dragged across its track saves on
// every step; the file is written a few times a second, and always with the
// last value. Whatever is still to be written is written when the
// application is about to quit and when the store goes away.
//
// A missing or empty file gives an empty store. Anything else that cannot be
// used gives an empty store too, and is moved aside to "<name>.corrupt"
// (replacing an older one) so that the next save cannot destroy what it held:
// a file that does not hold a JSON object, one larger than kMaxFileBytes, and
// anything that is not a regular file. The store never reads from a FIFO or a
// device and never follows a symbolic link: its file lives in the user's own
// data folder, where a link can only be a mistake or a trap.

#include "core/KeyValueStore.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace tovik {

class JsonFileStore : public KeyValueStore {
public:
    static constexpr std::chrono::milliseconds kWriteSpacing{250};
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;

    // How the file keeps the value of one key when that differs from the
    // value in memory: applied to the value read from the file and to every
    // value written to it.
    using FileForm = std::function<Json(const Json&)>;
    using FileForms = std::map<QString, FileForm>;

    // Reads `path` at once.
    explicit JsonFileStore(QString path, FileForms forms = {},
                           std::chrono::milliseconds writeSpacing = kWriteSpacing);
    // Writes what is still to be written.
    ~JsonFileStore() override;

    std::optional<Json> get(const QString& key) const override;
    void set(const QString& key, Json value) override;
    // Fails only for a write made at once; a later write that fails is logged.
    Status save() override;
    // Writes now what a save left for later, if anything.
    Status flush();

    const QString& path() const { return m_path; }
    static QString corruptPath(const QString& path) { return path + QStringLiteral(".corrupt"); }

    // The document held by a file's bytes, or nothing when they are not one
    // JSON object. Objects nested deeper than the settings could ever be are
    // refused too: later copies and writes of the document recurse.
    static std::optional<Json> parseDocument(const QByteArray& bytes);

private:
    void load();
    Status moveBadFileAside();
    Status write();
    void writeLeftOver();

    QString m_path;
    FileForms m_forms;
    std::chrono::milliseconds m_writeSpacing;
    Json m_document = Json::object();
    bool m_badFileInPlace = false; // a bad file that could not be moved aside yet
    QElapsedTimer m_sinceWrite;    // invalid until the first write
    QTimer m_laterWrite;
    bool m_writePending = false; // a save that waits for m_laterWrite
    bool m_failureLogged = false; // of the later writes failing since the last success
};

// Opens the stores of one folder, one per file name.
class JsonFileStoreService : public StoreService {
public:
    // `forms`: the file forms of each store, by file name.
    explicit JsonFileStoreService(
        QString directory, std::map<QString, JsonFileStore::FileForms> forms = {},
        std::chrono::milliseconds writeSpacing = JsonFileStore::kWriteSpacing);
    ~JsonFileStoreService() override;

    // Fails for names that are not a plain file name.
    Result<KeyValueStore*> open(const QString& fileName) override;
    // Writes now what every store left for later.
    void flush();

    const QString& directory() const { return m_directory; }

private:
    QString m_directory;
    std::map<QString, JsonFileStore::FileForms> m_forms;
    std::chrono::milliseconds m_writeSpacing;
    std::map<QString, std::unique_ptr<JsonFileStore>> m_stores;
    QObject m_quitWatch; // ends the connection to aboutToQuit with the service
};

} // namespace tovik
