#pragma once
// What a later copy sends the running one over the single-instance socket,
// and the running copy's answer.
//
// The message is a QDataStream of the later copy's arguments (QStringList)
// and working directory (QString), as every version has sent it; a copy that
// knows nothing of answers writes it and hangs up. The answer is one line,
// read by copies that wait for it (those sent a command): "taken" or
// "ignored". Reading never trusts the sender: sizes are checked before
// anything is allocated, and a message is at most kHandOverLimit bytes.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tovik {

inline constexpr qsizetype kHandOverLimit = 64 * 1024;

inline constexpr char kTakenAnswer[] = "taken\n";
inline constexpr char kIgnoredAnswer[] = "ignored\n";
// Longer than every answer: what a reader waits for at most.
inline constexpr qsizetype kAnswerLimit = 64;

struct HandOver {
    QStringList arguments;
    QString workingDirectory;
};

QByteArray encodeHandOver(const HandOver& message);

struct ReadHandOver {
    enum class State {
        Complete,   // `message` holds it
        Incomplete, // a whole message may still come
        Malformed,  // never a message, whatever follows; `problem` says why
    };
    State state = State::Incomplete;
    HandOver message;
    QString problem;
};

// Reads the bytes received so far.
ReadHandOver decodeHandOver(const QByteArray& bytes);

} // namespace tovik
