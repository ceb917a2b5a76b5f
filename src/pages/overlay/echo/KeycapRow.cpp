/*
 * Turns the labels held in the echo's state into chords of caps for the layout. keycapRow() picks
 * which labels to show, chordOf() makes a chord of them, and capOf() decides for each whether it
 * is a legend or a mouse.
 */
#include "KeycapRow.h"

#include "EchoState.h"

namespace tovik {

namespace {

Keycap capOf(const QString& label, const MouseLabels& mouse) {
    // The state holds labels, not key names, so a mouse button is recognised by its text; mouse
    // must therefore come from the same label source as the state's labels.
    if (label == mouse.left)
        return {label, MouseGlyph::Left};
    if (label == mouse.middle)
        return {label, MouseGlyph::Middle};
    if (label == mouse.right)
        return {label, MouseGlyph::Right};
    return {label};
}

KeycapChord chordOf(const QStringList& labels, int count, const MouseLabels& mouse) {
    KeycapChord chord{{}, count};
    for (const QString& label : labels)
        chord.caps.append(capOf(label, mouse));
    return chord;
}

} // namespace

MouseLabels mouseLabels(const KeyLabelSource& labels) {
    return {labels.label(QStringLiteral("LClick")), labels.label(QStringLiteral("MClick")),
            labels.label(QStringLiteral("RClick"))};
}

KeycapRow keycapRow(const EchoState& state, EchoStyle style, bool onlyShortcuts,
                    const MouseLabels& mouse) {
    // shownText() decides whether anything shows, which keeps the caps and the text in step.
    if (shownText(state, style, onlyShortcuts).isEmpty())
        return {};
    if (style == EchoStyle::Held)
        return {chordOf(state.modifierKeys + state.keys, 1, mouse)};
    if (state.history.entries.isEmpty())
        return {chordOf(state.keys, 1, mouse)};
    KeycapRow row;
    for (const HistoryEntry& entry : state.history.entries) {
        // A chord given as text has no labels: one cap says it all.
        const QStringList labels = entry.labels.isEmpty() ? QStringList{entry.chord} : entry.labels;
        row.append(chordOf(labels, entry.count, mouse));
    }
    return row;
}

} // namespace tovik
