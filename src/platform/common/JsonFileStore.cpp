#include "JsonFileStore.h"

#include "core/Logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovik {
namespace {

// Far beyond the two levels of any record the application stores, far below
// the depth at which recursive copies and writes would run out of stack.
constexpr int kMaxNestingDepth = 64;

std::filesystem::path fsPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString systemError(int number) {
    return QString::fromLocal8Bit(std::strerror(number));
}

// What reading a store file gave: its bytes, nothing (no file), or why it
// cannot be used.
struct FileRead {
    bool exists = false;
    QByteArray bytes;
    QString problem; // empty when `bytes` are the file's
};

QString notRegularFile(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder");
    if (S_ISLNK(mode))
        return QStringLiteral("it is a symbolic link");
    return QStringLiteral("it is not a regular file");
}

QString tooLarge() {
    return QStringLiteral("it is larger than %1 bytes").arg(JsonFileStore::kMaxFileBytes);
}

// Whatever lies at `path` is looked at before it is opened: a FIFO would
// block the read, a device could give bytes for ever, and opening either may
// have effects of its own. The descriptor is checked again, as the file may
// have been replaced in between.
FileRead readStoreFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    FileRead read;
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0) {
        // A folder on the way that is a file: saving will say so.
        read.exists = errno != ENOENT && errno != ENOTDIR;
        read.problem = systemError(errno);
        return read;
    }
    read.exists = true;
    if (!S_ISREG(info.st_mode)) {
        read.problem = notRegularFile(info.st_mode);
        return read;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        read.problem = errno == ELOOP ? notRegularFile(S_IFLNK) : systemError(errno);
        return read;
    }
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    if (::fstat(fd, &info) != 0) {
        read.problem = systemError(errno);
        return read;
    }
    if (!S_ISREG(info.st_mode)) {
        read.problem = notRegularFile(info.st_mode);
        return read;
    }
    if (info.st_size > JsonFileStore::kMaxFileBytes) {
        read.problem = tooLarge();
        return read;
    }
    // One byte beyond the limit tells a file that grew since fstat().
    QByteArray bytes(JsonFileStore::kMaxFileBytes + 1, Qt::Uninitialized);
    qint64 total = 0;
    while (total < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + total, size_t(bytes.size() - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            read.problem = systemError(errno);
            return read;
        }
        if (got == 0)
            break;
        total += got;
    }
    if (total > JsonFileStore::kMaxFileBytes) {
        read.problem = tooLarge();
        return read;
    }
    bytes.truncate(total);
    read.bytes = std::move(bytes);
    return read;
}

// Puts each member that has a file form into that form, as it is read from
// the file and as it is written to it.
void applyForms(const JsonFileStore::FileForms& forms, Json& document) {
    for (const auto& [key, form] : forms) {
        if (const auto it = document.find(key.toStdString()); it != document.end())
            *it = form(*it);
    }
}

} // namespace

JsonFileStore::JsonFileStore(QString path, FileForms forms, std::chrono::milliseconds writeSpacing)
    : m_path(std::move(path)), m_forms(std::move(forms)), m_writeSpacing(writeSpacing) {
    m_laterWrite.setSingleShot(true);
    QObject::connect(&m_laterWrite, &QTimer::timeout, &m_laterWrite, [this] { writeLeftOver(); });
    load();
}

JsonFileStore::~JsonFileStore() {
    writeLeftOver();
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
    const FileRead read = readStoreFile(m_path);
    if (!read.exists)
        return;
    QString problem = read.problem;
    if (problem.isEmpty()) {
        if (read.bytes.isEmpty())
            return;
        if (std::optional<Json> document = parseDocument(read.bytes)) {
            m_document = std::move(*document);
            applyForms(m_forms, m_document);
            return;
        }
        problem = QStringLiteral("it does not hold a JSON object");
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
    const qint64 sinceWrite = m_sinceWrite.isValid() ? m_sinceWrite.elapsed() : -1;
    if (sinceWrite >= 0 && sinceWrite < m_writeSpacing.count()) {
        if (!m_writePending)
            m_laterWrite.start(int(m_writeSpacing.count() - sinceWrite));
        m_writePending = true;
        return Status::ok();
    }
    m_laterWrite.stop();
    m_writePending = false;
    return write();
}

Status JsonFileStore::flush() {
    if (!m_writePending)
        return Status::ok();
    m_laterWrite.stop();
    m_writePending = false;
    return write();
}

// Nobody waits for the answer of a later write: its failure is logged, once
// for a run of failures, and the next save tries again.
void JsonFileStore::writeLeftOver() {
    const Status written = flush();
    if (written) {
        m_failureLogged = false;
        return;
    }
    if (!m_failureLogged)
        qCWarning(lcHost).noquote() << QStringLiteral("Failed to save store file:") << written.error();
    m_failureLogged = true;
}

Status JsonFileStore::write() {
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        return Error{QStringLiteral("cannot create folder %1").arg(folder)};
    // Never write over a file whose content has not been kept elsewhere.
    if (m_badFileInPlace) {
        if (Status moved = moveBadFileAside(); !moved)
            return moved;
    }

    // A failed write spaces the next one too: a full disk is not tried again
    // on every step of a drag.
    m_sinceWrite.start();
    Json document = m_document;
    applyForms(m_forms, document);
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return Error{QStringLiteral("cannot write %1: %2").arg(m_path, file.errorString())};
    // Texts that are not valid UTF-8 cannot come from the parser; should a
    // caller set one, it is written with replacement characters rather than failing.
    const std::string text = document.dump(2, ' ', false, Json::error_handler_t::replace);
    file.write(text.data(), qint64(text.size()));
    if (!file.commit())
        return Error{QStringLiteral("cannot write %1: %2").arg(m_path, file.errorString())};
    return Status::ok();
}

JsonFileStoreService::JsonFileStoreService(QString directory,
                                           std::map<QString, JsonFileStore::FileForms> forms,
                                           std::chrono::milliseconds writeSpacing)
    : m_directory(std::move(directory)), m_forms(std::move(forms)), m_writeSpacing(writeSpacing) {
    // The event loop is left before the application's objects go; a write
    // waiting for its timer would otherwise wait for the destructors.
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, &m_quitWatch, [this] { flush(); });
}

JsonFileStoreService::~JsonFileStoreService() = default;

void JsonFileStoreService::flush() {
    for (auto& [name, store] : m_stores) {
        if (const Status written = store->flush(); !written)
            qCWarning(lcHost).noquote() << QStringLiteral("Failed to save store file:")
                                        << written.error();
    }
}

Result<KeyValueStore*> JsonFileStoreService::open(const QString& fileName) {
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String("..") ||
        fileName.contains(QLatin1Char('/')) || fileName.contains(QChar(0)))
        return Error{QStringLiteral("invalid store file name \"%1\"").arg(fileName)};

    auto& store = m_stores[fileName];
    if (!store)
        store = std::make_unique<JsonFileStore>(m_directory + QLatin1Char('/') + fileName,
                                                m_forms[fileName], m_writeSpacing);
    return static_cast<KeyValueStore*>(store.get());
}

} // namespace tovik
