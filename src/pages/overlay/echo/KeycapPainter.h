#pragma once
// Paints a KeycapLayout: each cap a rounded key in the text colour (its
// border solid, its face a faint fill) with the legend centred; a mouse
// button as a mouse outline with the pressed button filled; counts as text.
//
// An antialiased rounded key costs some 60 µs to fill, the legend a few: the
// key shapes are kept as images by size, colour and device scale
// (KeycapFrames), so a bubble of letters fills one shape and copies it.

#include "KeycapLayout.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QSizeF>

class QPainter;

namespace tovik {

class KeycapFrames {
public:
    // The cap's border and face at this size in device pixels of this scale.
    const QImage& frame(const QSizeF& size, const QColor& color, qreal deviceScale);
    qsizetype size() const { return m_frames.size(); }

private:
    struct Frame {
        QSizeF size;
        QRgb color;
        qreal deviceScale;
        QImage image;
    };
    QList<Frame> m_frames; // few: looked through in turn
};

// origin is where the layout's top left goes; the painter's pen, brush and
// font are changed.
void paintKeycaps(QPainter& painter, const KeycapLayout& layout, QPointF origin,
                  const QFont& legendFont, const QColor& textColor, KeycapFrames& frames);

} // namespace tovik
