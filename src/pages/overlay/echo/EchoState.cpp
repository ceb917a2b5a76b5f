#include "EchoState.h"

#include "core/FixedTexts.h"

#include <algorithm>
#include <array>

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
                   PressConditions when) {
    if (when.boardFocused || isIgnoredKey(keyName))
        return state;
    if (isClickKey(keyName) && !when.clickEcho)
        return state;
    const QString label = labels.label(keyName);
    QStringList& list = isModifierKey(keyName) ? state.modifierKeys : state.keys;
    if (!list.contains(label))
        list.append(label);
    return state;
}

EchoState releaseKey(EchoState state, const QString& keyName, const KeyLabelSource& labels) {
    const QString label = labels.label(keyName);
    QStringList& list = isModifierKey(keyName) ? state.modifierKeys : state.keys;
    list.removeAll(label);
    return state;
}

EchoState applyEchoSettings(EchoState state, const EchoSettings& settings) {
    state.keys = settings.preview.value_or(false) ? QStringList{fixed::kEchoPreview} : QStringList{};
    state.offsetX = settings.offsetX.value_or(0);
    state.offsetY = settings.offsetY.value_or(0);
    state.scale = settings.scale.value_or(1);
    return state;
}

EchoState clearEcho(EchoState state) {
    state.modifierKeys.clear();
    state.keys.clear();
    return state;
}

QString echoText(const EchoState& state) {
    if (state.modifierKeys.isEmpty() && state.keys.isEmpty())
        return {};
    return QStringLiteral("[ ") + (state.modifierKeys + state.keys).join(u'+') +
           QStringLiteral(" ]");
}

} // namespace tovik
