#pragma once
// The settings file as the host keeps it, in a folder of the test's own.

#include "pages/shared/Settings.h"
#include "pages/shared/SettingsStore.h"
#include "platform/common/JsonFileStore.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <memory>

namespace tovik {

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A store service as the host makes it, over `folder` as it is now.
inline std::unique_ptr<JsonFileStoreService> hostSettingsStores(const QString& folder) {
    return std::make_unique<JsonFileStoreService>(
        folder, std::map<QString, JsonFileStore::FileForms>{
                    {kSettingsFileName, {{kSettingsKey, &withoutLivePreview}}}});
}

// Writes {"settings": record} into `folder`, as an earlier run would have left it.
inline bool writeSettingsFile(const QString& folder, const QString& record) {
    QFile file(QDir(folder).filePath(kSettingsFileName));
    return file.open(QIODevice::WriteOnly) &&
           file.write(QByteArray(R"({"settings": )") + record.toUtf8() + "}") > 0;
}

} // namespace tovik
