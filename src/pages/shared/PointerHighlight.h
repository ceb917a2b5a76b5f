#pragma once
// The pointer's highlight ("pointerHighlight" of the mouse settings) as the
// boards, the host and the settings page read it, and what the spotlight's
// shortcut and tray item make of it.

#include <QString>
#include <QStringList>

namespace tovik {

struct MouseSettings;

enum class PointerHighlight { Off, Halo, Spotlight };

// The stored names, in the order of the Mouse panel's list: "off", "halo",
// "spotlight".
const QStringList& pointerHighlightNames();

// The highlight a stored name asks for; a name this build does not know is Off.
PointerHighlight pointerHighlightOf(const QString& stored);
PointerHighlight pointerHighlightOf(const MouseSettings& mouse);
QString storedName(PointerHighlight highlight);

// The spotlight is a switch over the highlight chosen on the Mouse panel:
// switching it on from any other highlight gives the spotlight; switching it
// off gives back the highlight that was in force before it (`before`), the
// halo or none.
PointerHighlight toggledSpotlight(PointerHighlight current, PointerHighlight before);

} // namespace tovik
