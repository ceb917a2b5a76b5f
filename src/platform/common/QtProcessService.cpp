#include "QtProcessService.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace tovik {

QtProcessService::QtProcessService()
    : m_program(QCoreApplication::applicationFilePath()),
      m_arguments(QCoreApplication::arguments().mid(1)), m_workingDirectory(QDir::currentPath()) {}

void QtProcessService::exit(int code) { QCoreApplication::exit(code); }

void QtProcessService::restart() {
    m_restartRequested = true;
    QCoreApplication::exit(0);
}

Status QtProcessService::startNewCopy() const {
    if (!QProcess::startDetached(m_program, m_arguments, m_workingDirectory))
        return Error{QStringLiteral("cannot start %1").arg(m_program)};
    return Status::ok();
}

} // namespace tovik
