#include "ClickEffectLayer.h"

#include "pages/overlay/FrameInterval.h"

#include "core/DirectDrawing.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace tovik {

ClickEffectLayer::ClickEffectLayer(QWidget* parent, const UniformSource& uniform)
    : QWidget(parent), m_player(uniform) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);

    m_frameTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_frameTimer, &QTimer::timeout, this, &ClickEffectLayer::tick);
    m_clock.start();

    if (parent) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
}

ClickEffectLayer::~ClickEffectLayer() = default;

bool ClickEffectLayer::play(ClickEffectType type, QPointF pagePos, double scale, double speed) {
    if (!m_player.play(type, {pagePos, scale, speed}, nowMs()))
        return false;
    repaintDirty();
    // An effect that grows out of nothing (the ripple from scale 0) draws its
    // first frame as soon as it has a pixel to show rather than a whole
    // frame after the click; the frames after it come at the usual interval.
    const int first = m_player.firstFrameMs(type, frameIntervalMs(this));
    if (!m_frameTimer.isActive() || m_frameTimer.remainingTime() > first)
        m_frameTimer.start(first);
    return true;
}

bool ClickEffectLayer::isAnimating() const {
    return m_frameTimer.isActive();
}

int ClickEffectLayer::msUntilNextFrame() const {
    return m_frameTimer.remainingTime();
}

void ClickEffectLayer::tick() {
    m_player.advance(nowMs());
    repaintDirty();
    const int interval = frameIntervalMs(this);
    if (!m_player.isRunning())
        m_frameTimer.stop();
    else if (m_frameTimer.interval() != interval)
        m_frameTimer.start(interval);
}

void ClickEffectLayer::drawDirectlyWith(DirectDrawing* drawing,
                                        std::function<QRect()> coveredAbove) {
    m_drawing = drawing;
    m_coveredAbove = std::move(coveredAbove);
}

void ClickEffectLayer::repaintDirty() {
    const QRectF dirtyArea = m_player.takeDirtyRect();
    if (dirtyArea.isEmpty())
        return;
    // Drawn now, in this pass of the event loop; a pixel of slack for the
    // anti-aliased edges.
    const QRect dirty = dirtyArea.toAlignedRect().adjusted(-2, -2, 2, 2);
    if (canDrawDirectly(dirty)) {
        drawDirectly(dirty);
        return;
    }
    // Qt paints over whatever was drawn straight: the area covers where the
    // effects were.
    m_direct = false;
    m_lost = QRegion();
    repaint(dirty);
}

QRect ClickEffectLayer::effectArea() const {
    const QRectF bounds = m_player.bounds();
    return bounds.isEmpty() ? QRect() : bounds.toAlignedRect().adjusted(-2, -2, 2, 2);
}

bool ClickEffectLayer::coveredAbove(const QRect& area) const {
    return m_coveredAbove && m_coveredAbove().intersects(area);
}

bool ClickEffectLayer::canDrawDirectly(const QRect& dirty) const {
    return m_drawing && isVisible() && m_drawing->isReady() && !coveredAbove(dirty);
}

void ClickEffectLayer::drawDirectly(const QRect& dirty) {
    m_direct = true;
    m_lost = QRegion(); // the frame draws every effect again
    if (!m_storeEffects.isEmpty()) {
        // Effects that Qt painted are still in its store: it paints the area
        // again without them, and shows it.
        m_cleaning = true;
        repaint(m_storeEffects | dirty);
        m_cleaning = false;
    } else if (clearBelow(dirty)) {
        m_drawing->clear(dirty.translated(mapTo(window(), QPoint(0, 0))));
    } else {
        m_drawing->restore(dirty.translated(mapTo(window(), QPoint(0, 0))));
    }
    compose(dirty);
}

// Whether Qt's pixels of the area are clear: the page and its window are
// translucent and every layer below this one is hidden or elsewhere.
bool ClickEffectLayer::clearBelow(const QRect& area) const {
    if (!parentWidget())
        return false;
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (!w->testAttribute(Qt::WA_TranslucentBackground) || w->autoFillBackground())
            return false;
        if (w->isWindow())
            break;
    }
    for (const QObject* child : parentWidget()->children()) {
        if (child == this)
            return true;
        const auto* below = qobject_cast<const QWidget*>(child);
        if (below && below->isVisible() && below->geometry().intersects(area))
            return false;
    }
    return true;
}

void ClickEffectLayer::compose(const QRegion& clip) {
    const QPoint offset = mapTo(window(), QPoint(0, 0));
    m_points.clear();
    m_runs.clear();
    m_player.forEachEffect([&](std::span<const ElementState> elements) {
        for (const ElementState& e : elements)
            appendElementTriangles(e, offset, m_points, m_runs);
    });
    if (!m_runs.empty()) {
        m_drawing->setClip(clip.translated(offset));
        blendRuns(*m_drawing, m_points, m_runs);
    }
    m_drawing->flush();
}

// Qt has painted and shown painted over effects drawn straight.
void ClickEffectLayer::drawAgainAfterQt(const QRegion& painted) {
    const QRect area = effectArea();
    const QRegion lost = painted & area;
    if (lost.isEmpty())
        return;
    if (coveredAbove(area)) {
        // Something above now shows there: from here on Qt paints the
        // effects, under it.
        m_direct = false;
        m_lost = QRegion();
        paintEffects(lost);
        return;
    }
    // Once Qt has shown its pixels, after this pass.
    m_lost |= lost;
    if (!m_composeLostPosted) {
        m_composeLostPosted = true;
        QMetaObject::invokeMethod(this, &ClickEffectLayer::composeLost, Qt::QueuedConnection);
    }
}

void ClickEffectLayer::composeLost() {
    m_composeLostPosted = false;
    const QRegion lost = m_lost & effectArea();
    m_lost = QRegion();
    if (m_direct && !lost.isEmpty() && isVisible() && m_drawing->isReady())
        compose(lost);
}

void ClickEffectLayer::paintEvent(QPaintEvent* event) {
    const QRegion& region = event->region();
    m_storeEffects -= region;
    if (!m_direct) {
        paintEffects(region);
    } else if (!m_cleaning) {
        drawAgainAfterQt(region);
    }
}

void ClickEffectLayer::paintEffects(const QRegion& region) {
    // Qt clips the painter to the region it paints.
    QPainter painter(this);
    m_player.forEachEffect(
        [&](std::span<const ElementState> elements) { m_canvas.paint(painter, elements); });
    m_storeEffects |= region & effectArea();
}

bool ClickEffectLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

double ClickEffectLayer::nowMs() const {
    return m_clock.nsecsElapsed() / 1e6;
}

} // namespace tovik
