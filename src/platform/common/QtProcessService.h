#pragma once
// Process service over the Qt event loop.
//
// A restart only ends the event loop and remembers the request; whoever owns
// the loop tears the host down (global shortcuts, tray icon, single-instance
// lock) and then calls startNewCopy(), so that the new copy finds nothing of
// the old one in its way.

#include "platform/ProcessService.h"

#include "core/Result.h"

#include <QString>
#include <QStringList>

namespace tovik {

class QtProcessService : public ProcessService {
public:
    // Records the executable, arguments and working directory of this copy;
    // needs the application object.
    QtProcessService();

    void exit(int code) override;
    void restart() override;

    bool restartRequested() const { return m_restartRequested; }
    // Starts the executable again, detached, with this copy's arguments and
    // working directory.
    Status startNewCopy() const;

private:
    QString m_program;
    QStringList m_arguments;
    QString m_workingDirectory;
    bool m_restartRequested = false;
};

} // namespace tovik
