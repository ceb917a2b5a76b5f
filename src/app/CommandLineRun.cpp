#include "app/CommandLineRun.h"

#include "core/AppConfig.h"
#include "platform/common/RunningCopyMessenger.h"

#include <QCoreApplication>

#include <cstdio>

namespace tovik {
namespace {

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

std::optional<int> send(RemoteCommand command) {
    const QString option = optionOf(command);
    switch (sendToRunningCopy(config::kIdentifier, QCoreApplication::arguments())) {
    case Delivery::Taken:
        return 0;
    case Delivery::NoRunningCopy:
        if (command == RemoteCommand::Settings)
            return std::nullopt;
        print(stderr, QStringLiteral("tovik: %1 is not running for this user; nothing to send %2 "
                                     "to.\n")
                          .arg(config::kProductName, option));
        return kExitNotRunning;
    case Delivery::Ignored:
        print(stderr, QStringLiteral("tovik: the running %1 did not take %2.\n")
                          .arg(config::kProductName, option));
        return kExitNotTaken;
    case Delivery::NoAnswer:
        print(stderr, QStringLiteral("tovik: the running %1 did not answer %2 (an older version "
                                     "takes no commands).\n")
                          .arg(config::kProductName, option));
        return kExitNotTaken;
    }
    return kExitNotTaken;
}

} // namespace

bool startsTheCopy(const CommandLine& line) {
    return line.action == CommandLine::Action::Run ||
           (line.action == CommandLine::Action::Send && line.command == RemoteCommand::Settings);
}

std::optional<int> runCommandLine(int argc, char** argv, const CommandLine& line) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(config::kProductName);
    QCoreApplication::setApplicationVersion(config::kVersion);
    switch (line.action) {
    case CommandLine::Action::Help:
        print(stdout, usageText());
        return 0;
    case CommandLine::Action::Version:
        print(stdout, config::kProductName + QLatin1Char(' ') + config::kVersion +
                          QLatin1Char('\n'));
        return 0;
    case CommandLine::Action::Send:
        return send(line.command);
    case CommandLine::Action::Usage:
    case CommandLine::Action::Run:
        break;
    }
    return reportUsage(line);
}

int reportUsage(const CommandLine& line) {
    print(stderr, QStringLiteral("tovik: %1\n\n").arg(line.problem) + usageText());
    return kExitUsage;
}

} // namespace tovik
