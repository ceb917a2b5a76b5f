#pragma once
// What the "keycaps" label style draws: the chords the bubble shows, each a
// row of key caps with its legends, mouse buttons as a mouse with the
// pressed button filled.

#include "EchoOptions.h"
#include "KeyLabels.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace tovik {

struct EchoState;

enum class MouseGlyph : std::uint8_t { None, Left, Middle, Right };

struct Keycap {
    QString legend;                      // what the cap says (a mouse button: its label)
    MouseGlyph mouse = MouseGlyph::None; // drawn as a mouse with this button filled instead
    bool operator==(const Keycap&) const = default;
};

struct KeycapChord {
    QList<Keycap> caps; // modifiers first
    int count = 1;      // "×N" follows the caps from 2 on
    bool operator==(const KeycapChord&) const = default;
};

using KeycapRow = QList<KeycapChord>;

// The labels the mouse buttons read as: a cap whose legend is one of them is
// that button.
struct MouseLabels {
    QString left;
    QString middle;
    QString right;
};
MouseLabels mouseLabels(const KeyLabelSource& labels);

// The caps of shownText(): nothing when it is empty; held, one chord of the
// modifiers and keys; history, a chord per entry with its count, or the keys
// while there is none.
KeycapRow keycapRow(const EchoState& state, EchoStyle style, bool onlyShortcuts,
                    const MouseLabels& mouse);

} // namespace tovik
