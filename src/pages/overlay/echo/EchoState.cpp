#include "EchoState.h"

#include "TypedKeys.h"

#include "core/FixedTexts.h"
#include "pages/shared/Settings.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tovik {

namespace {

constexpr std::array<QStringView, 8> kModifierKeys = {
    u"ControlLeft", u"ControlRight", u"Alt",      u"AltGr",
    u"ShiftLeft",   u"ShiftRight",   u"MetaLeft", u"MetaRight",
};
constexpr std::array<QStringView, 3> kIgnoredKeys = {u"NumLock", u"VolumeUp", u"VolumeDown"};
constexpr std::array<QStringView, 3> kClickKeys = {u"LClick", u"RClick", u"MClick"};

template <std::size_t N>
bool listed(const std::array<QStringView, N>& names, const QString& keyName) {
    return std::find(names.begin(), names.end(), QStringView(keyName)) != names.end();
}

} // namespace

bool isModifierKey(const QString& keyName) {
    return listed(kModifierKeys, keyName);
}

bool isIgnoredKey(const QString& keyName) {
    return listed(kIgnoredKeys, keyName) || keyName.contains(u"Unknown");
}

bool isClickKey(const QString& keyName) {
    return listed(kClickKeys, keyName);
}

EchoState pressKey(EchoState state, const QString& keyName, const KeyLabelSource& labels,
                   PressConditions when, const std::optional<QString>& typed) {
    if (when.boardFocused || isIgnoredKey(keyName))
        return state;
    if (isClickKey(keyName) && !when.clickEcho)
        return state;
    const bool modifier = isModifierKey(keyName);
    if (modifier && !state.heldModifiers.contains(keyName))
        state.heldModifiers.append(keyName);
    if (!modifier && when.onlyShortcuts && !echoesAsShortcut(keyName, state.heldModifiers))
        return state;
    if (!modifier && labels.style == LabelStyle::Text)
        return pressTypedKey(std::move(state), keyName, typed, labels, when);
    const QString label = labels.label(keyName);
    if (!modifier && when.style == EchoStyle::History) {
        state.history =
            addChord(std::move(state.history), state.modifierKeys + QStringList{label}, when.nowMs);
        return state;
    }
    QStringList& list = modifier ? state.modifierKeys : state.keys;
    if (!list.contains(label))
        list.append(label);
    return state;
}

EchoState releaseKey(EchoState state, const QString& keyName, const KeyLabelSource& labels) {
    const bool modifier = isModifierKey(keyName);
    if (!modifier && labels.style == LabelStyle::Text)
        return releaseTypedKey(std::move(state), keyName, labels);
    const QString label = labels.label(keyName);
    if (modifier)
        state.heldModifiers.removeAll(keyName);
    QStringList& list = modifier ? state.modifierKeys : state.keys;
    list.removeAll(label);
    return state;
}

EchoState scrollWheel(EchoState state, const QString& scrollLabel, PressConditions when) {
    if (when.boardFocused || !when.clickEcho)
        return state;
    if (when.style == EchoStyle::History) {
        state.history = addChord(std::move(state.history),
                                 state.modifierKeys + QStringList{scrollLabel}, when.nowMs);
        return state;
    }
    state = endScroll(std::move(state));
    state.scrollLabel = scrollLabel;
    if (!state.keys.contains(scrollLabel))
        state.keys.append(scrollLabel);
    return state;
}

EchoState endScroll(EchoState state) {
    if (!state.scrollLabel.isEmpty())
        state.keys.removeAll(state.scrollLabel);
    state.scrollLabel.clear();
    return state;
}

EchoState applyEchoSettings(EchoState state, const KeyboardSettings& settings) {
    state.keys = settings.preview ? QStringList{fixed::kEchoPreview} : QStringList{};
    state.scrollLabel.clear();
    state.offsetX = settings.offsetX;
    state.offsetY = settings.offsetY;
    state.scale = settings.scale;
    state.position = settings.echoPosition;
    return state;
}

EchoState clearEcho(EchoState state) {
    state.modifierKeys.clear();
    state.keys.clear();
    state.heldModifiers.clear();
    state.scrollLabel.clear();
    state.history = {};
    state.heldLabels.clear();
    return state;
}

QString echoText(const EchoState& state) {
    if (state.modifierKeys.isEmpty() && state.keys.isEmpty())
        return {};
    return QStringLiteral("[ ") + (state.modifierKeys + state.keys).join(u'+') +
           QStringLiteral(" ]");
}

QString shownText(const EchoState& state, EchoStyle style, bool onlyShortcuts) {
    if (style == EchoStyle::History) {
        if (!state.history.entries.isEmpty())
            return historyText(state.history);
        EchoState keysOnly = state;
        keysOnly.modifierKeys.clear();
        return echoText(keysOnly);
    }
    if (onlyShortcuts && state.keys.isEmpty() &&
        std::none_of(state.heldModifiers.begin(), state.heldModifiers.end(), isShortcutModifier))
        return {};
    return echoText(state);
}

} // namespace tovik
