// The sheet's pointer input: a drag draws a stroke or a shape, erases or
// leaves a laser trail; a click with the text tool starts a text. Shift keeps
// a line at 45° steps and a box or an ellipse square.

#include "WhiteBoard.h"

#include "EraserHit.h"
#include "ShapeGeometry.h"

#include <QMouseEvent>

namespace tovik {

namespace {

ItemKind kindFor(Tool tool) {
    switch (tool) {
    case Tool::Highlighter:
        return ItemKind::Highlighter;
    case Tool::Line:
        return ItemKind::Line;
    case Tool::Arrow:
        return ItemKind::Arrow;
    case Tool::Rectangle:
        return ItemKind::Rectangle;
    case Tool::Ellipse:
        return ItemKind::Ellipse;
    default:
        return ItemKind::Pen;
    }
}

bool isShape(Tool tool) {
    return tool == Tool::Line || tool == Tool::Arrow || tool == Tool::Rectangle ||
           tool == Tool::Ellipse;
}

} // namespace

SheetItem WhiteBoard::newItem(QPointF start) const {
    SheetItem item;
    item.kind = kindFor(tool());
    item.colour = colourRgb();
    item.width = item.kind == ItemKind::Highlighter ? highlighterWidth(penPx()) : penPx();
    item.points = {start};
    if (!isFreehand(item.kind))
        item.points.append(start);
    return item;
}

QPointF WhiteBoard::constrainedEnd(QPointF pos, Qt::KeyboardModifiers modifiers) const {
    const auto& live = m_canvas.live();
    if (!(modifiers & Qt::ShiftModifier) || !live || live->points.isEmpty())
        return pos;
    const QPointF start = live->points.front();
    if (live->kind == ItemKind::Line || live->kind == ItemKind::Arrow)
        return snapTo45(start, pos);
    return squareCorner(start, pos);
}

void WhiteBoard::pointerDown(QPointF pos, Qt::KeyboardModifiers modifiers) {
    finishGesture();
    if (tool() == Tool::Text) {
        m_typing.begin(pos, colourRgb(), textPixelSize(penPx()));
        return;
    }
    m_dragging = true;
    m_erasedInDrag = false;
    m_lastPointer = pos;
    switch (tool()) {
    case Tool::Eraser:
        eraseAlong(pos, pos);
        break;
    case Tool::Laser:
        addLaserPoint(pos, true);
        if (!m_laserTimer.isActive())
            m_laserTimer.start();
        break;
    default:
        update(m_canvas.begin(newItem(pos)));
        if (isShape(tool()))
            update(m_canvas.moveEnd(constrainedEnd(pos, modifiers)));
        break;
    }
}

void WhiteBoard::pointerMoved(QPointF pos, Qt::KeyboardModifiers modifiers) {
    if (!m_dragging)
        return;
    const QPointF from = m_lastPointer;
    m_lastPointer = pos;
    switch (tool()) {
    case Tool::Eraser:
        eraseAlong(from, pos);
        break;
    case Tool::Laser:
        addLaserPoint(pos, false);
        break;
    case Tool::Pen:
    case Tool::Highlighter:
        // The new piece goes into the live layer now; only its own rectangle repaints.
        update(m_canvas.extend(pos));
        break;
    default:
        update(m_canvas.moveEnd(constrainedEnd(pos, modifiers)));
        break;
    }
}

bool WhiteBoard::reshapeDrag(Qt::KeyboardModifiers modifiers) {
    if (!m_dragging || !isShape(tool()))
        return false;
    update(m_canvas.moveEnd(constrainedEnd(m_lastPointer, modifiers)));
    return true;
}

void WhiteBoard::finishGesture() {
    if (!m_dragging && !m_canvas.live())
        return;
    m_dragging = false;
    m_typing.stop();
    QRect dirty;
    std::optional<SheetItem> item = m_canvas.takeLive(&dirty);
    update(dirty);
    if (item && isDrawable(*item))
        commitChange(m_history.add(std::move(*item)));
}

void WhiteBoard::eraseAlong(QPointF from, QPointF to) {
    const qreal radius = eraserRadius(penPx());
    const QLineF sweep(from, to);
    QList<quint64> touched;
    for (const SheetItem& item : m_history.items()) {
        if (eraserTouches(item, sweep, radius))
            touched << item.id;
    }
    if (touched.isEmpty())
        return;
    // One drag of the eraser is one step to undo.
    commitChange(m_history.erase(touched, m_erasedInDrag));
    m_erasedInDrag = true;
}

void WhiteBoard::addLaserPoint(QPointF pos, bool newStretch) {
    const QRectF before = m_laser.bounds(laserWidth(penPx()));
    m_laser.add(pos, nowMs(), newStretch);
    repaintLaser(before);
}

void WhiteBoard::laserTick() {
    const QRectF before = m_laser.bounds(laserWidth(penPx()));
    m_laser.prune(nowMs());
    repaintLaser(before);
    if (m_laser.isEmpty())
        m_laserTimer.stop();
}

void WhiteBoard::repaintLaser(const QRectF& before) {
    const QRectF now = m_laser.bounds(laserWidth(penPx()));
    update((before | now).toAlignedRect().adjusted(-1, -1, 1, 1));
}

void WhiteBoard::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pointerDown(event->position(), event->modifiers());
    event->accept();
}

void WhiteBoard::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        pointerMoved(event->position(), event->modifiers());
    event->accept();
}

void WhiteBoard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // A text goes on after the click that placed it.
    if (m_dragging) {
        if (event->position() != m_lastPointer)
            pointerMoved(event->position(), event->modifiers());
        finishGesture();
    }
    event->accept();
}

} // namespace tovik
