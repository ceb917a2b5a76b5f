#include "ClickEffectLayer.h"

#include "pages/overlay/FrameInterval.h"

#include <QEvent>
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

void ClickEffectLayer::repaintDirty() {
    const QRectF dirty = m_player.takeDirtyRect();
    if (dirty.isEmpty())
        return;
    // Painted now, in this pass of the event loop; a pixel of slack for the
    // anti-aliased edges.
    repaint(dirty.toAlignedRect().adjusted(-2, -2, 2, 2));
}

void ClickEffectLayer::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event); // Qt clips the painter to the region asked for
    QPainter painter(this);
    m_player.forEachEffect(
        [&](std::span<const ElementState> elements) { m_canvas.paint(painter, elements); });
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
