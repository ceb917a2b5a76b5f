#pragma once
// The keystroke echo of one board: its EchoState and the bubble that shows it.
//
// The page controller feeds it the host's key events, the keyboard settings
// and the clearing moments; every change is applied to the latest state and
// shown at once.

#include "EchoBubble.h"
#include "EchoState.h"
#include "KeyLabels.h"

#include <QPointer>

class QWidget;

namespace tovik {

class KeystrokeEcho {
public:
    // The bubble becomes a child of page, covering it.
    KeystrokeEcho(QWidget* page, KeyLabelSource labels);

    // "key-press": boardFocused is whether this board's window has keyboard focus.
    void press(const QString& keyName, bool boardFocused);
    // "key-release".
    void release(const QString& keyName);
    // The keyboard settings were read or replaced.
    void applySettings(const EchoSettings& settings);
    // Mode switch, "refresh-monitors", echo switched off.
    void clear();

    const EchoState& state() const { return m_state; }
    QString text() const { return echoText(m_state); }
    EchoBubble* bubble() const { return m_bubble; }

private:
    void setState(EchoState state);

    KeyLabelSource m_labels;
    EchoSettings m_settings;
    EchoState m_state;
    QPointer<EchoBubble> m_bubble;
};

} // namespace tovik
