#pragma once
// The pointer's highlight ("pointerHighlight" of the mouse settings, an enum
// of SettingsChoices.h) and what the spotlight's shortcut and tray item make
// of it.

#include "SettingsChoices.h"

#include <QString>

namespace tovik {

// The highlight a stored name reads as; a name this build does not know is Off.
PointerHighlight pointerHighlightOf(const QString& stored);
// The name the settings file stores it under.
QString storedName(PointerHighlight highlight);

// The spotlight is a switch over the highlight chosen on the Mouse panel:
// switching it on from any other highlight gives the spotlight; switching it
// off gives back the highlight that was in force before it (`before`), the
// halo or none.
PointerHighlight toggledSpotlight(PointerHighlight current, PointerHighlight before);

} // namespace tovik
