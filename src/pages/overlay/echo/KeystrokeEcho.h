#pragma once
// The keystroke echo of one board: its EchoState and the bubble that shows it.
//
// The page controller feeds it the host's key and wheel events, the keyboard
// settings and the clearing moments; every change is applied to the latest
// state and shown at once. The wheel's label shows for kScrollShowMs after
// the last notch; the history line ends historySeconds after the last chord.

#include "EchoBubble.h"
#include "EchoOptions.h"
#include "EchoState.h"
#include "KeyLabels.h"

#include "core/bus/InputEvents.h"
#include "pages/shared/Settings.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

class QWidget;

namespace tovik {

class KeystrokeEcho {
public:
    static constexpr int kScrollShowMs = 600;

    // The bubble becomes a child of page, covering it.
    KeystrokeEcho(QWidget* page, KeyLabelSource labels);

    // "key-press": boardFocused is whether this board's window has keyboard
    // focus; typed, the text the press carried (KeyEvent::text).
    void press(const QString& keyName, bool boardFocused,
               const std::optional<QString>& typed = std::nullopt);
    // "key-release".
    void release(const QString& keyName);
    // "mouse-wheel": shown only with click echo and the wheel echo on.
    void scroll(WheelDirection direction, bool boardFocused);
    // The keyboard settings were read or replaced.
    void applySettings(const KeyboardSettings& settings);
    // Mode switch, "refresh-monitors", echo switched off.
    void clear();
    // The pointer in page pixels, nothing when it is on another board: for
    // the bubble placed beside it.
    void setPointer(std::optional<QPoint> pagePos);

    const EchoState& state() const { return m_state; }
    // What the bubble shows.
    QString text() const { return m_text; }
    EchoBubble* bubble() const { return m_bubble; }

    // Told each new text the bubble shows.
    void setTextObserver(std::function<void(const QString&)> observer);

private:
    void setState(EchoState state);
    PressConditions conditions(bool boardFocused) const;
    void expireHistory();
    static KeyboardSettings beforeSettings();

    KeyLabelSource m_labels;
    KeyboardSettings m_settings = beforeSettings();
    EchoState m_state;
    QString m_text;
    QString m_lastObserved;
    QPointer<EchoBubble> m_bubble;
    std::function<void(const QString&)> m_observer;
    QElapsedTimer m_clock;
    QTimer m_scrollEnd;
    QTimer m_historyEnd;
};

} // namespace tovik
