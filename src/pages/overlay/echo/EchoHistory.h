#pragma once
// The "history" echo style: the last chords typed, oldest first, as one line
// ("Ctrl+C  Ctrl+V  A ×3"). A chord is the modifiers held plus the key
// pressed; the same chord again (auto-repeat included) counts up its entry
// instead of adding one. The line ends historySeconds after the last chord.
//
// With the "text" label style, what the keys type runs together in one entry
// ("for i in range(3):⏎  Ctrl+S"), which Backspace shortens again.
//
// A value type; each function takes a history and returns the next one.

#include <QList>
#include <QString>
#include <QStringList>

namespace tovik {

inline constexpr int kHistoryMaxEntries = 8;
// A run of typed text keeps its last characters, about a line of code.
inline constexpr int kTypedMaxLength = 40;
// What a space shows as where a gap would not: "␣".
inline constexpr char16_t kVisibleSpace = u'\u2423';

struct HistoryEntry {
    QString chord;
    int count = 1;
    // The chord's labels, modifiers first; empty for a chord given as text.
    QStringList labels = {};
    bool typed = false; // a run of typed text in `chord`; its count stays 1
    bool operator==(const HistoryEntry&) const = default;
};

struct EchoHistory {
    QList<HistoryEntry> entries; // oldest first, at most kHistoryMaxEntries
    double lastChordMs = 0;      // when the last chord came, on the caller's clock
    bool operator==(const EchoHistory&) const = default;
};

// "Ctrl+Shift+A": the modifier labels in the order held, then the key's.
QString chordText(const QStringList& modifierLabels, const QString& keyLabel);

// The chord added at nowMs: the newest entry counts up when it is the same
// chord, else a new entry goes last and the oldest beyond the limit goes.
[[nodiscard]] EchoHistory addChord(EchoHistory history, const QString& chord, double nowMs);
// The same for the chord of these labels (modifiers first), which the entry keeps.
[[nodiscard]] EchoHistory addChord(EchoHistory history, const QStringList& labels, double nowMs);

// Typed text added at nowMs: it joins the newest entry when that is typed
// text, else starts a new entry as a chord does.
[[nodiscard]] EchoHistory addTyped(EchoHistory history, const QString& text, double nowMs);

// Backspace at nowMs: the last character of the newest entry goes when that
// is typed text (and the entry with it); otherwise `chord` is added.
[[nodiscard]] EchoHistory eraseTyped(EchoHistory history, const QString& chord, double nowMs);

// Empty once historySeconds have passed since the last chord, else unchanged.
[[nodiscard]] EchoHistory expireHistory(EchoHistory history, double nowMs, double historySeconds);

// The line shown: entries separated by two spaces, a count as " ×N" from 2 on;
// "" without entries. Typed text of nothing but spaces shows them as "␣".
QString historyText(const EchoHistory& history);

} // namespace tovik
