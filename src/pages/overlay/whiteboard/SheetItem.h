#pragma once
// One finished mark on the whiteboard's sheet: a freehand stroke, a shape or
// a text.
//
// An item keeps only what the user gave it (its samples or its two corner
// points, or a text's corner and characters, its colour and width); its
// outline is rebuilt when it is painted or hit, which keeps thousands of
// strokes cheap to hold.

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QRgb>
#include <QString>

namespace tovik {

enum class ItemKind {
    Pen,         // freehand, opaque
    Highlighter, // freehand, wide and translucent, always under the other items
    Line,
    Arrow,
    Rectangle,
    Ellipse,
    Text, // typed lines; see SheetText.h
};

// The cached layer an item is painted into; highlighter strokes stay under ink.
enum class SheetLayer { Highlight, Ink };

// How much of a highlighter stroke's colour shows.
inline constexpr qreal kHighlighterOpacity = 0.38;

struct SheetItem {
    quint64 id = 0; // given by the history; 0 until then
    ItemKind kind = ItemKind::Pen;
    QRgb colour = 0xffff0000; // opaque; the highlighter's translucency is applied when painted
    qreal width = 4.0;        // of the drawn line, in logical pixels; a text's font size
    // Freehand: the samples in order. Shapes: the drag's start and end point.
    // Text: the top-left corner of its first line.
    QList<QPointF> points;
    QString text; // Text: its lines, joined by '\n'
    // Everything the item paints, anti-aliasing included; set by finishItem().
    QRectF bounds;
};

SheetLayer layerOf(ItemKind kind);

// The smallest rectangle holding the points (a point or a flat line gives an
// empty but placed rectangle, which QRectF's union would ignore).
QRectF boundingBox(const QList<QPointF>& points);
bool isFreehand(ItemKind kind);

// Fills in the bounds after the points have been set.
void finishItem(SheetItem& item);

// Whether the item would leave a mark: a shape needs a drag of at least a
// pixel; a freehand stroke needs one sample (a click leaves a dot); a text
// needs a character that is not white space.
bool isDrawable(const SheetItem& item);

// The centre line that is stroked with the item's width: the smoothed stroke,
// or the shape's outline (an arrow's shaft and head in one path); nothing for
// a text, which is set in glyphs instead.
QPainterPath itemPath(const SheetItem& item);

} // namespace tovik
