#pragma once
// Key-value stores kept as JSON documents, for Linux and macOS.
//
// The file holds one JSON object, key → value, pretty-printed with two spaces
// in the order the keys were first set. Saves are atomic (a temporary file in
// the same folder, flushed to disk, then renamed over the old one), so a crash
// leaves either the old file or the new one, never a piece of either.
//
// A missing or empty file gives an empty store. A file that cannot be read or
// does not hold a JSON object also gives an empty store, and is moved aside to
// "<name>.corrupt" (replacing an older one) so that the next save cannot
// destroy what it held.

#include "platform/KeyValueStore.h"

#include <QByteArray>

#include <map>
#include <memory>

namespace tovik {

class JsonFileStore : public KeyValueStore {
public:
    // Reads `path` at once.
    explicit JsonFileStore(QString path);

    std::optional<Json> get(const QString& key) const override;
    void set(const QString& key, Json value) override;
    Status save() override;

    const QString& path() const { return m_path; }
    static QString corruptPath(const QString& path) { return path + QStringLiteral(".corrupt"); }

    // The document held by a file's bytes, or nothing when they are not one
    // JSON object. Objects nested deeper than the settings could ever be are
    // refused too: later copies and writes of the document recurse.
    static std::optional<Json> parseDocument(const QByteArray& bytes);

private:
    void load();
    Status moveBadFileAside();

    QString m_path;
    Json m_document = Json::object();
    bool m_badFileInPlace = false; // a bad file that could not be moved aside yet
};

// Opens the stores of one folder, one per file name.
class JsonFileStoreService : public StoreService {
public:
    explicit JsonFileStoreService(QString directory);
    ~JsonFileStoreService() override;

    // Fails for names that are not a plain file name.
    Result<KeyValueStore*> open(const QString& fileName) override;

    const QString& directory() const { return m_directory; }

private:
    QString m_directory;
    std::map<QString, std::unique_ptr<JsonFileStore>> m_stores;
};

} // namespace tovik
