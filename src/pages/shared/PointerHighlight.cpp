#include "PointerHighlight.h"

#include "Settings.h"

namespace tovik {

const QStringList& pointerHighlightNames() {
    static const QStringList names = {QStringLiteral("off"), QStringLiteral("halo"),
                                      QStringLiteral("spotlight")};
    return names;
}

PointerHighlight pointerHighlightOf(const QString& stored) {
    switch (pointerHighlightNames().indexOf(stored)) {
    case 1: return PointerHighlight::Halo;
    case 2: return PointerHighlight::Spotlight;
    default: return PointerHighlight::Off;
    }
}

PointerHighlight pointerHighlightOf(const MouseSettings& mouse) {
    return pointerHighlightOf(mouse.pointerHighlight);
}

QString storedName(PointerHighlight highlight) {
    return pointerHighlightNames().at(int(highlight));
}

PointerHighlight toggledSpotlight(PointerHighlight current, PointerHighlight before) {
    if (current != PointerHighlight::Spotlight)
        return PointerHighlight::Spotlight;
    return before == PointerHighlight::Halo ? PointerHighlight::Halo : PointerHighlight::Off;
}

} // namespace tovik
