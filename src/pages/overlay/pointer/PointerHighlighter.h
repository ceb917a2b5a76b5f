#pragma once
// The board's side of the pointer highlight: takes the look from the mouse
// settings, hears "pointer-move" on its own window, turns the desktop
// position into the page's coordinates and hands it to the layer.

#include "core/SystemType.h"

#include <QObject>
#include <QString>

class QWidget;

namespace tovik {

class HostBus;
class PageWindow;
class PointerHighlightLayer;
struct MouseSettings;
struct PointerEvent;

class PointerHighlighter : public QObject {
    Q_OBJECT
public:
    // The layer goes on `page`, above the children it has so far.
    PointerHighlighter(QWidget* page, HostBus& bus, PageWindow& window, HostSystem system);

    void setMouseSettings(const MouseSettings& mouse);
    void setDrawing(bool drawing);

    const PointerHighlightLayer& layer() const { return *m_layer; }

private:
    void follow(const PointerEvent& pointer);

    PageWindow& m_window;
    HostSystem m_system;
    PointerHighlightLayer* m_layer;
};

} // namespace tovik
