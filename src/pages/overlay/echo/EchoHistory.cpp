#include "EchoHistory.h"

#include <utility>

namespace tovik {

namespace {

constexpr double kMsPerSecond = 1000;

} // namespace

QString chordText(const QStringList& modifierLabels, const QString& keyLabel) {
    return (modifierLabels + QStringList{keyLabel}).join(u'+');
}

EchoHistory addChord(EchoHistory history, const QString& chord, double nowMs) {
    history.lastChordMs = nowMs;
    if (!history.entries.isEmpty() && history.entries.last().chord == chord) {
        ++history.entries.last().count;
        return history;
    }
    history.entries.append({chord, 1});
    while (history.entries.size() > kHistoryMaxEntries)
        history.entries.removeFirst();
    return history;
}

EchoHistory addChord(EchoHistory history, const QStringList& labels, double nowMs) {
    history = addChord(std::move(history), labels.join(u'+'), nowMs);
    history.entries.last().labels = labels;
    return history;
}

EchoHistory expireHistory(EchoHistory history, double nowMs, double historySeconds) {
    if (!history.entries.isEmpty() && nowMs - history.lastChordMs >= historySeconds * kMsPerSecond)
        history.entries.clear();
    return history;
}

QString historyText(const EchoHistory& history) {
    QStringList shown;
    for (const HistoryEntry& entry : history.entries) {
        shown.append(entry.count > 1 ? entry.chord + QStringLiteral(" \u00D7%1").arg(entry.count)
                                     : entry.chord);
    }
    return shown.join(QStringLiteral("  "));
}

} // namespace tovik
