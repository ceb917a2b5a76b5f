#include "KeystrokeEcho.h"

#include <utility>

namespace tovik {

KeystrokeEcho::KeystrokeEcho(QWidget* page, KeyLabelSource labels)
    : m_labels(std::move(labels)), m_bubble(new EchoBubble(page)) {}

void KeystrokeEcho::press(const QString& keyName, bool boardFocused) {
    setState(pressKey(
        m_state, keyName, m_labels,
        {.boardFocused = boardFocused, .clickEcho = m_settings.enableClickEcho.value_or(false)}));
}

void KeystrokeEcho::release(const QString& keyName) {
    setState(releaseKey(m_state, keyName, m_labels));
}

void KeystrokeEcho::applySettings(const EchoSettings& settings) {
    m_settings = settings;
    if (m_bubble)
        m_bubble->setColors(resolveEchoColors(settings.fgColor, settings.bgColor));
    setState(applyEchoSettings(m_state, settings));
}

void KeystrokeEcho::clear() {
    setState(clearEcho(m_state));
}

void KeystrokeEcho::setState(EchoState state) {
    m_state = std::move(state);
    // The bubble goes with the page; the state outlives it harmlessly.
    if (m_bubble)
        m_bubble->setState(m_state);
}

} // namespace tovik
