#include "EchoOptions.h"

#include "EchoState.h"

#include <algorithm>
#include <array>

namespace tovik {

namespace {

constexpr std::array<QStringView, 5> kShortcutModifiers = {
    u"ControlLeft", u"ControlRight", u"Alt", u"MetaLeft", u"MetaRight",
};
constexpr int kLastFunctionKey = 24;

} // namespace

EchoStyle echoStyleFor(const QString& stored) {
    return storedChoice(stored, EchoStyle::Held);
}

bool isShortcutModifier(const QString& keyName) {
    return std::find(kShortcutModifiers.begin(), kShortcutModifiers.end(), QStringView(keyName)) !=
           kShortcutModifiers.end();
}

bool isFunctionKey(const QString& keyName) {
    if (keyName.size() < 2 || keyName.size() > 3 || keyName.front() != u'F')
        return false;
    bool isNumber = false;
    const int number = QStringView(keyName).mid(1).toInt(&isNumber);
    // "F01" is no key name.
    return isNumber && keyName.at(1) != u'0' && number >= 1 && number <= kLastFunctionKey;
}

bool echoesAsShortcut(const QString& keyName, const QStringList& heldModifiers) {
    if (isFunctionKey(keyName) || keyName == u"Escape" || isClickKey(keyName))
        return true;
    return std::any_of(heldModifiers.begin(), heldModifiers.end(), isShortcutModifier);
}

} // namespace tovik
