#pragma once
// A message area that keeps every message it is given, in order.

#include "pages/settings/Notifier.h"

#include <QList>
#include <QString>

namespace tovik {

struct Notice {
    QString message;
    Severity severity;
    bool operator==(const Notice&) const = default;
};

class NotifierSpy : public Notifier {
public:
    void notify(const QString& message, Severity severity, int) override {
        notices.append({message, severity});
    }

    QList<Notice> notices;
};

} // namespace tovik
