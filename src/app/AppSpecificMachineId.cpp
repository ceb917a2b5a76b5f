#include "app/AppSpecificMachineId.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <algorithm>

namespace tovik {
namespace {

QByteArray keyBytes(const QString& machineId) {
    QString hex = machineId;
    hex.remove(QLatin1Char('-'));
    const QByteArray digits = hex.toLatin1();
    const bool allHex = std::all_of(digits.begin(), digits.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
    if (hex.size() == 32 && allHex)
        return QByteArray::fromHex(digits);
    return machineId.toUtf8();
}

} // namespace

QString appSpecificMachineId(const QString& machineId, const QString& applicationId) {
    QByteArray id = QMessageAuthenticationCode::hash(applicationId.toUtf8(), keyBytes(machineId),
                                                     QCryptographicHash::Sha256)
                        .left(16);
    id[6] = char((id[6] & 0x0F) | 0x40); // version 4
    id[8] = char((id[8] & 0x3F) | 0x80); // variant 1
    return QString::fromLatin1(id.toHex());
}

} // namespace tovik
