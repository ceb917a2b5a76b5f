#include "PointerHighlight.h"

#include "Settings.h"

namespace tovik {

PointerHighlight pointerHighlightOf(const QString& stored) {
    return storedChoice(stored, MouseSettings().pointerHighlight);
}

QString storedName(PointerHighlight highlight) {
    return choiceName(highlight);
}

PointerHighlight toggledSpotlight(PointerHighlight current, PointerHighlight before) {
    if (current != PointerHighlight::Spotlight)
        return PointerHighlight::Spotlight;
    return before == PointerHighlight::Halo ? PointerHighlight::Halo : PointerHighlight::Off;
}

} // namespace tovik
