#include "PointerHighlighter.h"

#include "PointerHighlightLayer.h"
#include "pages/overlay/PageCoordinates.h"

#include "core/PageWindow.h"
#include "core/bus/HostBus.h"
#include "core/bus/InputEvents.h"
#include "pages/shared/EchoColors.h"
#include "pages/shared/Settings.h"

namespace tovik {
namespace {

HighlightLook lookOf(const MouseSettings& mouse) {
    static const QColor fallback = *parseCssColor(MouseSettings().highlightColor);
    return {mouse.pointerHighlight, parseCssColor(mouse.highlightColor).value_or(fallback),
            mouse.highlightRadius};
}

} // namespace

PointerHighlighter::PointerHighlighter(QWidget* page, HostBus& bus, PageWindow& window,
                                       HostSystem system)
    : QObject(page), m_window(window), m_system(system),
      m_layer(new PointerHighlightLayer(page)) {
    bus.listenOnWindow(window.label(), events::pointerMove, this,
                       [this](const PointerEvent& pointer) { follow(pointer); });
}

void PointerHighlighter::setMouseSettings(const MouseSettings& mouse) {
    m_layer->setLook(lookOf(mouse));
}

void PointerHighlighter::setDrawing(bool drawing) { m_layer->setSuppressed(drawing); }

void PointerHighlighter::follow(const PointerEvent& pointer) {
    if (m_layer->look().kind == PointerHighlight::Off)
        return; // the last move sent before the highlight went off
    const Result<QPoint> inner = m_window.innerPosition();
    const Result<double> scale = m_window.scaleFactor();
    if (!inner || !scale || scale.value() <= 0)
        return; // the next move tries again
    m_layer->setPointer(
        toPageCoordinates(pointer.x, pointer.y, inner.value(), scale.value(), m_system));
}

} // namespace tovik
