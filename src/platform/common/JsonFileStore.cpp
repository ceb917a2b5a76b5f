#include "JsonFileStore.h"

#include "host/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

namespace tovik {
namespace {

// Far beyond the two levels of any record the application stores, far below
// the depth at which recursive copies and writes would run out of stack.
constexpr int kMaxNestingDepth = 64;

std::filesystem::path fsPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

JsonFileStore::JsonFileStore(QString path) : m_path(std::move(path)) {
    load();
}

std::optional<Json> JsonFileStore::parseDocument(const QByteArray& bytes) {
    bool tooDeep = false;
    // The parser itself does not recurse; it only reports the depth it is at.
    const auto watchDepth = [&tooDeep](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxNestingDepth)
            tooDeep = true;
        return true;
    };
    Json document = Json::parse(bytes.cbegin(), bytes.cend(), watchDepth,
                                /*allow_exceptions=*/false);
    if (tooDeep || document.is_discarded() || !document.is_object())
        return std::nullopt;
    return document;
}

void JsonFileStore::load() {
    const QFileInfo info(m_path);
    if (!info.exists())
        return;

    QFile file(m_path);
    QString problem;
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        problem = info.isDir() ? QStringLiteral("it is a folder") : file.errorString();
    } else {
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            problem = file.errorString();
        } else if (bytes.isEmpty()) {
            return;
        } else if (std::optional<Json> document = parseDocument(bytes)) {
            m_document = std::move(*document);
            return;
        } else {
            problem = QStringLiteral("it does not hold a JSON object");
        }
    }
    m_badFileInPlace = true;
    const Status moved = moveBadFileAside();
    qCWarning(lcHost).noquote()
        << (moved
                ? QStringLiteral("Store file %1 is unusable (%2); kept it as %3 and started empty")
                      .arg(m_path, problem, corruptPath(m_path))
                : QStringLiteral("Store file %1 is unusable (%2); started empty, the file stays "
                                 "until it can be moved aside: %3")
                      .arg(m_path, problem, moved.error()));
}

// A rename keeps the exact bytes, needs no read access to the file and
// replaces an older copy in one step.
Status JsonFileStore::moveBadFileAside() {
    const QString aside = corruptPath(m_path);
    std::error_code failure;
    std::filesystem::rename(fsPath(m_path), fsPath(aside), failure);
    if (failure)
        return Error{QStringLiteral("cannot move store file %1 aside to %2: %3")
                         .arg(m_path, aside, QString::fromStdString(failure.message()))};
    m_badFileInPlace = false;
    return Status::ok();
}

std::optional<Json> JsonFileStore::get(const QString& key) const {
    const auto it = m_document.find(key.toStdString());
    if (it == m_document.end())
        return std::nullopt;
    return *it;
}

void JsonFileStore::set(const QString& key, Json value) {
    m_document[key.toStdString()] = std::move(value);
}

Status JsonFileStore::save() {
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        return Error{QStringLiteral("cannot create folder %1").arg(folder)};
    // Never write over a file whose content has not been kept elsewhere.
    if (m_badFileInPlace) {
        if (Status moved = moveBadFileAside(); !moved)
            return moved;
    }

    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return Error{QStringLiteral("cannot write %1: %2").arg(m_path, file.errorString())};
    // Texts that are not valid UTF-8 cannot come from the parser; should a
    // caller set one, it is written with replacement characters rather than failing.
    const std::string text = m_document.dump(2, ' ', false, Json::error_handler_t::replace);
    file.write(text.data(), qint64(text.size()));
    if (!file.commit())
        return Error{QStringLiteral("cannot write %1: %2").arg(m_path, file.errorString())};
    return Status::ok();
}

JsonFileStoreService::JsonFileStoreService(QString directory) : m_directory(std::move(directory)) {}

JsonFileStoreService::~JsonFileStoreService() = default;

Result<KeyValueStore*> JsonFileStoreService::open(const QString& fileName) {
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String("..") ||
        fileName.contains(QLatin1Char('/')) || fileName.contains(QChar(0)))
        return Error{QStringLiteral("invalid store file name \"%1\"").arg(fileName)};

    auto& store = m_stores[fileName];
    if (!store)
        store = std::make_unique<JsonFileStore>(m_directory + QLatin1Char('/') + fileName);
    return static_cast<KeyValueStore*>(store.get());
}

} // namespace tovik
