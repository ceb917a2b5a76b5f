#pragma once
// One running copy per user and application identifier.

#include <QObject>
#include <QStringList>

namespace tovik {

class SingleInstanceGuard : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    enum class Role {
        Primary,   // this process is the running copy
        Secondary, // another copy runs and has been handed our arguments
    };
    virtual Role claim(const QStringList& arguments) = 0;

signals:
    // Another copy was started (its arguments and working directory).
    void secondInstance(const QStringList& arguments, const QString& workingDirectory);
};

} // namespace tovik
