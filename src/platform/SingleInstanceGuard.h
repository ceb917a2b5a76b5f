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
    // Another copy was started (its arguments and working directory). A
    // receiver that carries out what the arguments ask sets *taken; the copy
    // that sent them learns whether it was.
    void secondInstance(const QStringList& arguments, const QString& workingDirectory,
                        bool* taken);
};

} // namespace tovik
