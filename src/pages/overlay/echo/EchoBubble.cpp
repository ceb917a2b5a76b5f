#include "EchoBubble.h"

#include "FadeCurve.h"
#include "pages/overlay/FrameInterval.h"
#include "pages/shared/EchoFonts.h"

#include <QChildEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tovik {

namespace {

constexpr double kFadeMs = 500;

// The painter blends a layer in 256 steps of opacity; half steps are finer
// than those whichever way it rounds, so two frames of the same half step
// draw the same pixels.
int drawnStep(qreal opacity) {
    return int(std::floor(opacity * 512));
}

} // namespace

EchoBubble::EchoBubble(QWidget* page) : QWidget(page), m_font(echoFont()), m_legendFont(m_font) {
    m_legendFont.setPixelSize(kKeycapLegendPx);
    Q_ASSERT(page);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);

    m_latest.colors = resolveEchoColors({}, {});
    m_clock.start();
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_frameTimer, &QTimer::timeout, this, &EchoBubble::onFrameTimer);

    page->installEventFilter(this);
    setGeometry(page->rect());
    relayout();
    m_shown = m_latest;
    raise();
    show();
}

void EchoBubble::setState(const EchoState& state) { setState(state, echoText(state)); }

void EchoBubble::setState(const EchoState& state, const QString& text, const KeycapRow& caps) {
    if (text == m_latest.text && caps == m_latest.caps && state.offsetX == m_offsetX &&
        state.offsetY == m_offsetY && state.scale == m_scale && state.position == m_anchor.position)
        return;
    m_latest.text = text;
    m_latest.caps = caps;
    m_offsetX = state.offsetX;
    m_offsetY = state.offsetY;
    m_scale = state.scale;
    m_anchor.position = state.position;
    relayout();
    fadeTo(text.isEmpty() ? 0.0 : 1.0);
    requestFrame();
}

void EchoBubble::setColors(const EchoColors& colors) {
    if (colors == m_latest.colors)
        return;
    m_latest.colors = colors;
    requestFrame();
}

void EchoBubble::setPointer(std::optional<QPointF> pagePos) {
    if (pagePos == m_anchor.pointer)
        return;
    m_anchor.pointer = pagePos;
    if (m_anchor.position != EchoPosition::Pointer)
        return;
    relayout();
    // Nothing to repaint: the next text starts from the new place.
    if (!showsNothing())
        requestFrame();
}

bool EchoBubble::showsNothing() const {
    return drawnStep(m_opacity) == 0 && !m_fadeRunning && m_targetOpacity == 0;
}

void EchoBubble::fadeTo(qreal opacity) {
    if (opacity == m_targetOpacity)
        return;
    // A change of direction starts from wherever the running fade has got to.
    const double now = nowMs();
    m_fadeFrom = opacityAt(now);
    m_targetOpacity = opacity;
    m_fadeStartMs = now;
    m_fadeRunning = true;
}

qreal EchoBubble::opacityAt(double nowMs) const {
    if (!m_fadeRunning)
        return m_targetOpacity;
    const double progress = std::clamp((nowMs - m_fadeStartMs) / kFadeMs, 0.0, 1.0);
    if (progress >= 1.0)
        return m_targetOpacity;
    return m_fadeFrom + (m_targetOpacity - m_fadeFrom) * fadeProgress(progress);
}

double EchoBubble::nowMs() const {
    return m_clock.nsecsElapsed() / 1e6;
}

void EchoBubble::requestFrame() {
    const int interval = frameIntervalMs(this);
    const double sinceFrame = nowMs() - m_lastFrameMs;
    if (!m_frameTimer.isActive() || sinceFrame >= interval) {
        drawFrame();
        scheduleFrame();
        return;
    }
    // A frame was drawn less than an interval ago: the change waits for the
    // next frame, even when the fade meant to rest longer.
    const int untilNext = std::max(1, int(std::ceil(interval - sinceFrame)));
    if (m_frameTimer.remainingTime() > untilNext)
        m_frameTimer.start(untilNext);
}

void EchoBubble::onFrameTimer() {
    if (!m_fadeRunning && m_shown == m_latest) {
        m_frameTimer.stop(); // nothing moves: no timer left running
        return;
    }
    drawFrame();
    scheduleFrame();
}

void EchoBubble::scheduleFrame() {
    // Frames of a fade that would draw the same pixels as the last one are
    // skipped: a faint or slow stretch of the fade wakes up only when its
    // look changes.
    const int interval = frameIntervalMs(this);
    int frames = 1;
    if (m_fadeRunning && m_shown == m_latest) {
        const int step = drawnStep(m_opacity);
        // A bubble fading in from nothing gets its first frame the moment the
        // fade first changes a pixel (2-3 ms in), not a whole interval later.
        if (step == 0 && m_targetOpacity > m_opacity) {
            for (int ms = 1; ms < interval; ++ms) {
                if (drawnStep(opacityAt(m_lastFrameMs + ms)) != step) {
                    m_frameTimer.start(ms);
                    return;
                }
            }
        }
        const double fadeEnd = m_fadeStartMs + kFadeMs;
        auto frameAt = [&](int n) { return m_lastFrameMs + n * interval; };
        while (frameAt(frames) < fadeEnd && drawnStep(opacityAt(frameAt(frames))) == step)
            ++frames;
    }
    m_frameTimer.start(frames * interval);
}

void EchoBubble::drawFrame() {
    const double now = nowMs();
    m_lastFrameMs = now;
    QRegion dirty;
    if (m_shown != m_latest) {
        if (drawnStep(m_opacity) > 0)
            dirty += dirtyRect(m_shown); // where it was
        if (const std::optional<QPoint> shift = wholePixelShift(m_shown, m_latest, devicePixelRatioF()))
            m_layerRect.translate(*shift);
        else
            dropLayers();
        m_shown = m_latest;
        if (drawnStep(m_opacity) > 0)
            dirty += dirtyRect(m_shown);
    }
    if (m_fadeRunning) {
        const int before = drawnStep(m_opacity);
        m_opacity = opacityAt(now);
        m_fadeRunning = now - m_fadeStartMs < kFadeMs;
        if (drawnStep(m_opacity) != before)
            dirty += dirtyRect(m_shown);
    }
    if (!dirty.isEmpty())
        repaint(dirty); // now: no posted update, no second pass of the event loop
}

void EchoBubble::relayout() {
    QSizeF textSize(0, 0); // an empty text line takes no room; the padding stays
    m_latest.capsLayout = {};
    if (!m_latest.caps.isEmpty()) {
        const QFontMetricsF legends(m_legendFont);
        m_latest.capsLayout = layOutKeycaps(
            m_latest.caps, std::round(QFontMetricsF(m_font).height()),
            [&legends](const QString& legend) { return legends.horizontalAdvance(legend); });
        textSize = m_latest.capsLayout.size;
    } else if (!m_latest.text.isEmpty()) {
        const QFontMetricsF metrics(m_font);
        textSize = QSizeF(metrics.horizontalAdvance(m_latest.text), metrics.height());
    }
    m_latest.placement = placeEchoBubble(size(), textSize, m_anchor, m_offsetX, m_offsetY, m_scale);
}

QRect EchoBubble::shownRect() const {
    return m_opacity > 0 && isVisible() ? dirtyRect(m_shown) : QRect();
}

QRect EchoBubble::dirtyRect(const Look& look) {
    // A pixel of slack for antialiased edges.
    return look.placement.drawnRect().toAlignedRect().adjusted(-1, -1, 1, 1);
}

std::optional<QPoint> EchoBubble::wholePixelShift(const Look& from, const Look& to, qreal dpr) {
    // Far below a pixel's 256th: rounding of the arithmetic, not a move.
    constexpr double kSlackPx = 1e-6;
    const QPointF shift = to.placement.box.topLeft() - from.placement.box.topLeft();
    // Whole in the layers' own pixels too, or they would be resampled.
    const auto whole = [dpr](double v) {
        return std::abs(v - std::round(v)) < kSlackPx &&
               std::abs(v * dpr - std::round(v * dpr)) < kSlackPx;
    };
    if (!whole(shift.x()) || !whole(shift.y()) || to.text != from.text ||
        to.colors != from.colors || to.placement.scale != from.placement.scale ||
        to.placement.box.size() != from.placement.box.size())
        return std::nullopt;
    return shift.toPoint();
}

void EchoBubble::dropLayers() {
    m_boxLayer = QImage();
    m_textLayer = QImage();
}

QImage EchoBubble::newLayer() const {
    const qreal dpr = devicePixelRatioF();
    QImage layer(m_layerRect.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    return layer;
}

void EchoBubble::transformToBubble(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Whole-pixel shift to the layer: the bubble keeps its sub-pixel position.
    painter.translate(-m_layerRect.topLeft());
    const QPointF centre = m_shown.placement.box.center();
    painter.translate(centre);
    painter.scale(m_shown.placement.scale, m_shown.placement.scale);
    painter.translate(-centre);
}

void EchoBubble::renderLayers() {
    m_layerRect = dirtyRect(m_shown);
    const QRectF box = m_shown.placement.box;

    m_boxLayer = newLayer();
    {
        QPainter painter(&m_boxLayer);
        transformToBubble(painter);
        QPainterPath shape;
        shape.addRoundedRect(box, kEchoCornerRadiusPx, kEchoCornerRadiusPx);
        painter.fillPath(shape, m_shown.colors.background);
    }

    m_textLayer = QImage();
    const QRectF textBox = box.adjusted(kEchoPadHorizontalPx, kEchoPadVerticalPx,
                                        -kEchoPadHorizontalPx, -kEchoPadVerticalPx);
    const bool caps = !m_shown.capsLayout.caps.isEmpty();
    if (caps || !m_shown.text.isEmpty()) {
        m_textLayer = newLayer();
        QPainter painter(&m_textLayer);
        transformToBubble(painter);
        if (caps) {
            paintKeycaps(painter, m_shown.capsLayout, textBox.topLeft(), m_legendFont,
                         m_shown.colors.text, m_capFrames);
        } else {
            painter.setFont(m_font);
            painter.setPen(m_shown.colors.text);
            painter.drawText(textBox, Qt::AlignCenter | Qt::TextDontClip, m_shown.text);
        }
    }
}

void EchoBubble::paintEvent(QPaintEvent*) {
    if (m_opacity <= 0)
        return;
    if (m_boxLayer.isNull())
        renderLayers();
    // Box, then text, each at the fade's opacity: the box shows through
    // half-faded text just as when both are painted straight at that opacity.
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    painter.drawImage(m_layerRect.topLeft(), m_boxLayer);
    if (!m_textLayer.isNull())
        painter.drawImage(m_layerRect.topLeft(), m_textLayer);
}

void EchoBubble::resizeEvent(QResizeEvent*) {
    // Qt repaints the whole bubble after a resize: show the new place at once.
    relayout();
    m_shown = m_latest;
    dropLayers();
}

bool EchoBubble::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
        } else if (event->type() == QEvent::ChildAdded) {
            const QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child != this && child->isWidgetType())
                raise();
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tovik
