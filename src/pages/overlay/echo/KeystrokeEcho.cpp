#include "KeystrokeEcho.h"

#include "KeycapRow.h"
#include "pages/shared/Settings.h"

#include <cmath>
#include <utility>

namespace tovik {

namespace {

constexpr double kMsPerSecond = 1000;

// The catalogue key of the wheel's label in each direction.
QString scrollLabelKey(WheelDirection direction) {
    switch (direction) {
    case WheelDirection::Up: return QStringLiteral("keys.scrollUp");
    case WheelDirection::Down: return QStringLiteral("keys.scrollDown");
    case WheelDirection::Left: return QStringLiteral("keys.scrollLeft");
    case WheelDirection::Right: return QStringLiteral("keys.scrollRight");
    }
    return {};
}

} // namespace

KeystrokeEcho::KeystrokeEcho(QWidget* page, KeyLabelSource labels)
    : m_labels(std::move(labels)), m_bubble(new EchoBubble(page)) {
    m_clock.start();
    m_scrollEnd.setSingleShot(true);
    m_scrollEnd.setInterval(kScrollShowMs);
    QObject::connect(&m_scrollEnd, &QTimer::timeout, [this] { setState(endScroll(m_state)); });
    m_historyEnd.setSingleShot(true);
    m_historyEnd.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_historyEnd, &QTimer::timeout, [this] { expireHistory(); });
}

// Until the settings are read the echo shows no clicks.
KeyboardSettings KeystrokeEcho::beforeSettings() {
    KeyboardSettings settings;
    settings.enableClickEcho = false;
    return settings;
}

PressConditions KeystrokeEcho::conditions(bool boardFocused) const {
    return {.boardFocused = boardFocused,
            .clickEcho = m_settings.enableClickEcho,
            .onlyShortcuts = m_settings.onlyShortcuts,
            .style = m_settings.echoStyle,
            .nowMs = double(m_clock.elapsed())};
}

void KeystrokeEcho::press(const QString& keyName, bool boardFocused,
                          const std::optional<QString>& typed) {
    setState(pressKey(m_state, keyName, m_labels, conditions(boardFocused), typed));
}

void KeystrokeEcho::release(const QString& keyName) {
    setState(releaseKey(m_state, keyName, m_labels));
}

void KeystrokeEcho::scroll(WheelDirection direction, bool boardFocused) {
    const QString key = scrollLabelKey(direction);
    if (key.isEmpty() || !m_settings.enableWheelEcho)
        return;
    const QString label = m_labels.translate ? m_labels.translate(key) : key;
    setState(scrollWheel(m_state, label, conditions(boardFocused)));
    if (!m_state.scrollLabel.isEmpty())
        m_scrollEnd.start();
}

void KeystrokeEcho::applySettings(const KeyboardSettings& settings) {
    // Labels held under the old style would never match their releases.
    if (settings.echoStyle != m_settings.echoStyle || settings.labelStyle != m_labels.style) {
        m_state = clearEcho(m_state);
        m_historyEnd.stop();
    }
    m_labels.style = settings.labelStyle;
    m_settings = settings;
    if (m_bubble)
        m_bubble->setColors(resolveEchoColors(settings.fgColor, settings.bgColor));
    setState(applyEchoSettings(m_state, settings));
}

void KeystrokeEcho::clear() {
    m_scrollEnd.stop();
    m_historyEnd.stop();
    setState(clearEcho(m_state));
}

void KeystrokeEcho::setPointer(std::optional<QPoint> pagePos) {
    if (m_bubble)
        m_bubble->setPointer(pagePos ? std::optional<QPointF>(*pagePos) : std::nullopt);
}

void KeystrokeEcho::setTextObserver(std::function<void(const QString&)> observer) {
    m_observer = std::move(observer);
}

void KeystrokeEcho::expireHistory() {
    const double now = double(m_clock.elapsed());
    const double seconds = m_settings.historySeconds;
    EchoState next = m_state;
    next.history = tovik::expireHistory(m_state.history, now, seconds);
    setState(std::move(next));
    // A timer may come a little early: it waits out the rest.
    if (!m_state.history.entries.isEmpty())
        m_historyEnd.start(
            int(std::ceil(m_state.history.lastChordMs + seconds * kMsPerSecond - now)));
}

void KeystrokeEcho::setState(EchoState state) {
    const bool newChord = state.history.lastChordMs != m_state.history.lastChordMs &&
                          !state.history.entries.isEmpty();
    m_state = std::move(state);
    // A running timer is left alone: when it fires, expireHistory() waits out
    // the rest from the last chord, so a burst of keys costs one timer.
    if (newChord && !m_historyEnd.isActive())
        m_historyEnd.start(int(std::ceil(m_settings.historySeconds * kMsPerSecond)));
    m_text = shownText(m_state, m_settings.echoStyle, m_settings.onlyShortcuts);
    // The bubble goes with the page; the state outlives it harmlessly.
    if (m_bubble) {
        // Caps only for their style: the names style draws its text as before.
        const KeycapRow caps = m_labels.style == LabelStyle::Keycaps
                                   ? keycapRow(m_state, m_settings.echoStyle,
                                               m_settings.onlyShortcuts, mouseLabels(m_labels))
                                   : KeycapRow{};
        m_bubble->setState(m_state, m_text, caps);
    }
    if (m_observer && m_text != m_lastObserved) {
        m_lastObserved = m_text;
        m_observer(m_text);
    }
}

} // namespace tovik
