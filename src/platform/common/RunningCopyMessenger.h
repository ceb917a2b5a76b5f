#pragma once
// Hands a command to the running copy and waits for its answer. Unlike a
// plain later start (LocalSocketInstanceGuard), a sender of a command never
// takes the lock and never becomes the running copy itself.

#include <QString>
#include <QStringList>

namespace tovik {

enum class Delivery {
    Taken,         // the running copy carries it out
    Ignored,       // the running copy read it and did not take it
    NoAnswer,      // connected, but no answer came (an older copy answers none)
    NoRunningCopy, // nobody listens in this user's private runtime folder
};

// Sends `arguments` (the program first) and this process's working folder to
// the copy with `identifier` that runs for this user.
Delivery sendToRunningCopy(const QString& identifier, const QStringList& arguments);

} // namespace tovik
