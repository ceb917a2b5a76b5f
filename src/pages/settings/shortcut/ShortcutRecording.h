#pragma once
// The recording logic of the shortcut recorder, apart from any widget: it
// turns the key events that arrive while recording into an accelerator text
// ("Ctrl+Shift+D"), modifiers first in the order Ctrl, Shift, Alt, Command.

#include "RecorderKeys.h"

#include <QString>

#include <optional>

namespace tovik {

class ShortcutRecording {
public:
    // What one event asks of the recorder.
    struct Step {
        std::optional<QString> recorded; // a finished accelerator for the change handler
        QString warning;                 // a message to show with severity "warning"
        // A complete combination was refused: without Ctrl, Alt or Command
        // (and other than F1 to F24) it would take a typing key from every
        // application. Recording goes on.
        bool needsModifier = false;
    };

    // The host's `system` decides the Meta key: Command on macOS, refused
    // with the whole key press on Windows, left out elsewhere; both refusals warn.
    explicit ShortcutRecording(HostSystem system);

    void start();
    bool isRecording() const { return m_recording; }
    // The modifiers held so far, joined by "+"; empty when none.
    const QString& pending() const { return m_pending; }

    // A modifier (or a key no accelerator names) updates the pending
    // combination; any other key finishes the recording, unless the
    // combination is refused.
    Step press(const RecorderKey& key);
    // The pending combination becomes the modifiers still held.
    Step release(const RecorderKey& key);
    // Ends the recording; a pending combination that holds a key is kept.
    Step focusLost();

private:
    // The held modifiers as accelerator parts, or nothing when the event must
    // be ignored; `warning` receives the Meta key's warning.
    std::optional<QStringList> modifierParts(HeldModifiers held, QString& warning) const;
    void stop();

    HostSystem m_system;
    bool m_recording = false;
    QString m_pending;
};

} // namespace tovik
