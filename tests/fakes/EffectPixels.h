#pragma once
// The click effects' pixels as the tests read them.

#include "pages/overlay/effects/ClickEffectLayer.h"
#include "pages/overlay/effects/ElementState.h"

#include <QImage>
#include <QList>
#include <QPaintEvent>
#include <QString>
#include <QTest>

#include <span>

namespace tovik {

// Empty when got shows what want, the painter's picture of states, shows:
// no premultiplied channel of a pixel more than 160 off, and the ink of each
// channel the same within 6 % plus a third of a pixel along every edge.
// Otherwise what differs.
QString differenceFromThePainter(const QImage& want, const QImage& got,
                                 std::span<const ElementState> states);

// A layer that records the area of every paint event.
class RecordingLayer : public ClickEffectLayer {
public:
    using ClickEffectLayer::ClickEffectLayer;
    QList<QRect> paintedRects;

protected:
    void paintEvent(QPaintEvent* event) override {
        paintedRects << event->rect();
        ClickEffectLayer::paintEvent(event);
    }
};

// Shows the page and forgets the paints of its first exposure.
inline bool showQuietly(QWidget& page, RecordingLayer& layer) {
    page.show();
    if (!QTest::qWaitForWindowExposed(&page))
        return false;
    QTest::qWait(50);
    layer.paintedRects.clear();
    return true;
}

} // namespace tovik
