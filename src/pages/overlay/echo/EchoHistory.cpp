#include "EchoHistory.h"

#include <algorithm>
#include <utility>

namespace tovik {

namespace {

constexpr double kMsPerSecond = 1000;

EchoHistory appendEntry(EchoHistory history, HistoryEntry entry) {
    history.entries.append(std::move(entry));
    while (history.entries.size() > kHistoryMaxEntries)
        history.entries.removeFirst();
    return history;
}

bool endsInTyped(const EchoHistory& history) {
    return !history.entries.isEmpty() && history.entries.last().typed;
}

// Cuts between the halves of a character outside the BMP are moved past it.
void keepLast(QString& text, qsizetype length) {
    if (text.size() <= length)
        return;
    text.remove(0, text.size() - length);
    if (text.front().isLowSurrogate())
        text.remove(0, 1);
}

void dropLastCharacter(QString& text) {
    const qsizetype size = text.size();
    const bool pair =
        size >= 2 && text.back().isLowSurrogate() && text.at(size - 2).isHighSurrogate();
    text.chop(pair ? 2 : 1);
}

QString shownTyped(const QString& text) {
    const bool spacesOnly =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; });
    return spacesOnly ? QString(text.size(), QChar(kVisibleSpace)) : text;
}

} // namespace

QString chordText(const QStringList& modifierLabels, const QString& keyLabel) {
    return (modifierLabels + QStringList{keyLabel}).join(u'+');
}

EchoHistory addChord(EchoHistory history, const QString& chord, double nowMs) {
    history.lastChordMs = nowMs;
    if (!history.entries.isEmpty() && !history.entries.last().typed &&
        history.entries.last().chord == chord) {
        ++history.entries.last().count;
        return history;
    }
    return appendEntry(std::move(history), {chord, 1});
}

EchoHistory addTyped(EchoHistory history, const QString& text, double nowMs) {
    history.lastChordMs = nowMs;
    if (!endsInTyped(history))
        history = appendEntry(std::move(history), {QString(), 1, {}, true});
    QString& typed = history.entries.last().chord;
    typed += text;
    keepLast(typed, kTypedMaxLength);
    return history;
}

EchoHistory eraseTyped(EchoHistory history, const QString& chord, double nowMs) {
    if (!endsInTyped(history))
        return addChord(std::move(history), chord, nowMs);
    history.lastChordMs = nowMs;
    QString& typed = history.entries.last().chord;
    dropLastCharacter(typed);
    if (typed.isEmpty())
        history.entries.removeLast();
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
        if (entry.typed)
            shown.append(shownTyped(entry.chord));
        else
            shown.append(entry.count > 1
                             ? entry.chord + QStringLiteral(" \u00D7%1").arg(entry.count)
                             : entry.chord);
    }
    return shown.join(QStringLiteral("  "));
}

} // namespace tovik
