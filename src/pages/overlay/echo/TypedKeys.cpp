#include "TypedKeys.h"

#include <algorithm>
#include <utility>

namespace tovik {

namespace {

bool shortcutHeld(const EchoState& state) {
    return std::any_of(state.heldModifiers.begin(), state.heldModifiers.end(), isShortcutModifier);
}

bool editsTypedLine(const QString& keyName) {
    return keyName == u"Return" || keyName == u"KpReturn" || keyName == u"Tab";
}

// The held style's label: a space alone would be an empty bubble.
QString heldLabelOf(const QString& typed) {
    return typed == u" " ? QString(QChar(kVisibleSpace)) : typed;
}

EchoState addChordOrLabel(EchoState state, const QString& keyName, const QString& label,
                          const PressConditions& when) {
    if (when.style == EchoStyle::History) {
        state.history =
            addChord(std::move(state.history), chordText(state.modifierKeys, label), when.nowMs);
        return state;
    }
    // A held key's auto-repeat shows what its first press showed.
    if (std::any_of(state.heldLabels.begin(), state.heldLabels.end(),
                    [&](const HeldLabel& key) { return key.keyName == keyName; }))
        return state;
    state.heldLabels.append({keyName, label});
    if (!label.isEmpty() && !state.keys.contains(label))
        state.keys.append(label);
    return state;
}

} // namespace

EchoState pressTypedKey(EchoState state, const QString& keyName,
                        const std::optional<QString>& typed, const KeyLabelSource& labels,
                        const PressConditions& when) {
    const bool history = when.style == EchoStyle::History;
    if (shortcutHeld(state)) {
        const QString cap = typed && !typed->isEmpty() ? typed->toUpper() : labels.label(keyName);
        return addChordOrLabel(std::move(state), keyName, cap, when);
    }
    if (typed) {
        if (!history)
            return addChordOrLabel(std::move(state), keyName, heldLabelOf(*typed), when);
        // A dead key waits for the key it composes with.
        if (!typed->isEmpty())
            state.history = addTyped(std::move(state.history), *typed, when.nowMs);
        return state;
    }
    const QString label = labels.label(keyName);
    // Shift+Tab and the like stay chords.
    if (history && state.modifierKeys.isEmpty()) {
        if (editsTypedLine(keyName)) {
            state.history = addTyped(std::move(state.history), label, when.nowMs);
            return state;
        }
        if (keyName == u"Backspace") {
            state.history = eraseTyped(std::move(state.history), label, when.nowMs);
            return state;
        }
    }
    return addChordOrLabel(std::move(state), keyName, label, when);
}

EchoState releaseTypedKey(EchoState state, const QString& keyName, const KeyLabelSource& labels) {
    const auto held = std::find_if(state.heldLabels.begin(), state.heldLabels.end(),
                                   [&](const HeldLabel& key) { return key.keyName == keyName; });
    QString label;
    if (held == state.heldLabels.end()) {
        label = labels.label(keyName);
    } else {
        label = held->label;
        state.heldLabels.erase(held);
    }
    // Another key held may show the same text.
    const bool stillShown = std::any_of(state.heldLabels.begin(), state.heldLabels.end(),
                                        [&](const HeldLabel& key) { return key.label == label; });
    if (!stillShown)
        state.keys.removeAll(label);
    return state;
}

} // namespace tovik
