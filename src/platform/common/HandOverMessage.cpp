#include "platform/common/HandOverMessage.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

#include <optional>

namespace tovik {
namespace {

// A QString as QDataStream writes it: a byte count (all ones for a null
// string), then UTF-16 code units in big-endian order. Read by hand because
// QDataStream's own list reading reserves whatever count the sender claims.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : m_bytes(bytes) {}

    std::optional<quint32> count() {
        if (m_bytes.size() - m_at < 4)
            return std::nullopt;
        const quint32 value = qFromBigEndian<quint32>(m_bytes.constData() + m_at);
        m_at += 4;
        return value;
    }

    qsizetype left() const { return m_bytes.size() - m_at; }

    QString text(quint32 bytes) {
        QString result(bytes / 2, Qt::Uninitialized);
        const char* from = m_bytes.constData() + m_at;
        for (qsizetype i = 0; i < result.size(); ++i)
            result[i] = QChar(qFromBigEndian<quint16>(from + 2 * i));
        m_at += bytes;
        return result;
    }

private:
    const QByteArray& m_bytes;
    qsizetype m_at = 0;
};

constexpr quint32 kNullString = 0xffffffff;

ReadHandOver incomplete() { return {}; }

ReadHandOver malformed(QString problem) {
    return {ReadHandOver::State::Malformed, {}, std::move(problem)};
}

} // namespace

QByteArray encodeHandOver(const HandOver& message) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << message.arguments << message.workingDirectory;
    return bytes;
}

ReadHandOver decodeHandOver(const QByteArray& bytes) {
    if (bytes.size() > kHandOverLimit)
        return malformed(QStringLiteral("longer than %1 bytes").arg(kHandOverLimit));
    Reader reader(bytes);

    // Every text takes at least its 4-byte count: a larger count cannot fit.
    const std::optional<quint32> argumentCount = reader.count();
    if (!argumentCount)
        return incomplete();
    if (*argumentCount > quint32(kHandOverLimit / 4))
        return malformed(QStringLiteral("claims %1 arguments").arg(*argumentCount));

    QStringList texts;
    for (quint32 i = 0; i <= *argumentCount; ++i) { // the arguments, then the folder
        const std::optional<quint32> size = reader.count();
        if (!size)
            return incomplete();
        if (*size == kNullString) {
            texts.append(QString());
            continue;
        }
        if (*size % 2 != 0 || *size > quint32(kHandOverLimit))
            return malformed(QStringLiteral("a text of %1 bytes").arg(*size));
        if (reader.left() < qsizetype(*size))
            return incomplete();
        texts.append(reader.text(*size));
    }
    if (reader.left() != 0)
        return malformed(QStringLiteral("%1 bytes after the message").arg(reader.left()));

    ReadHandOver read;
    read.state = ReadHandOver::State::Complete;
    read.message.workingDirectory = texts.takeLast();
    read.message.arguments = std::move(texts);
    return read;
}

} // namespace tovik
