#include "StillZoom.h"

#include "ZoomView.h"

#include "core/DirectPicture.h"
#include "pages/overlay/FrameInterval.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace tovik {
namespace {

constexpr int kWheelNotch = 120; // eighths of a degree

} // namespace

StillZoom::StillZoom(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true); // the window sends moves only to a widget that tracks them
    setFocusPolicy(Qt::StrongFocus);
    hide();
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_shown = value.toDouble();
        showFrame();
    });
    connect(&m_animation, &QVariantAnimation::finished, this, [this] {
        if (!m_leaving)
            return;
        hide();
        m_picture = QImage(); // the screen stays in memory only while zoomed
        m_taken = QImage();
        if (m_onDisplay)
            m_direct->drop();
        m_onDisplay = false;
        m_drawnDirectly = false;
        m_leaving = false;
        emit finished();
    });
}

void StillZoom::start(QImage picture, QPointF pointer, double factor) {
    m_animation.stop();
    m_picture = QImage();
    m_taken = std::move(picture);
    // An opaque RGB32 picture is already premultiplied ARGB, the backing
    // store's format: painting then copies pixels instead of converting each
    // (a 4K frame in about half the time). Read in place: the picture may
    // still be shared (with the answer that carried it), and reinterpreting
    // it would copy a 4K screen first.
    m_picture = m_taken.format() == QImage::Format_RGB32
                    ? QImage(m_taken.constBits(), m_taken.width(), m_taken.height(),
                             m_taken.bytesPerLine(), QImage::Format_ARGB32_Premultiplied)
                    : m_taken;
    m_leaving = false;
    m_held = false;
    m_firstFramePending = true;
    m_wheelAngle = 0;
    m_target = m_shown = std::clamp(factor, ZoomFactors::kMin, ZoomFactors::kMax);
    m_pointer = toPicture(pointer);
    if (m_onDisplay)
        m_direct->drop();
    m_onDisplay = false;
    m_drawnDirectly = false;
    show();
    lower(); // under the page's other layers, which keep showing on top
    update();
}

void StillZoom::leave() {
    if (!isShowing() || m_leaving)
        return;
    m_leaving = true;
    animateTo(1, kLeaveAnimationMs);
}

void StillZoom::stepFactor(int steps) {
    if (m_leaving || m_held || steps == 0)
        return;
    const double next = steppedZoomFactor(m_target, steps);
    if (next == m_target)
        return;
    m_target = next;
    animateTo(next, kFactorAnimationMs);
}

void StillZoom::animateTo(double factor, int durationMs) {
    m_animation.stop();
    m_animation.setStartValue(m_shown);
    m_animation.setEndValue(factor);
    m_animation.setDuration(durationMs);
    m_animation.start();
}

QRectF StillZoom::source() const {
    return zoomSource(QSizeF(m_picture.size()), m_pointer, m_shown);
}

QPointF StillZoom::toPicture(QPointF point) const {
    if (width() <= 0 || height() <= 0)
        return {};
    return {point.x() * m_picture.width() / width(), point.y() * m_picture.height() / height()};
}

void StillZoom::panTo(QPointF point) {
    if (m_held)
        return;
    const QPointF next = toPicture(point);
    if (next == m_pointer)
        return;
    m_pointer = next;
    showFrame();
}

void StillZoom::drawDirectlyWith(DirectPicture* picture, std::function<QRegion()> coveredAbove) {
    m_direct = picture;
    m_coveredAbove = std::move(coveredAbove);
}

void StillZoom::showFrame() {
    if (!drawFrameDirectly())
        update();
}

// The display scales its own copy of the picture onto the window: no pixels
// travel for the frame. Layers above keep showing: Qt paints their areas,
// with this layer's frame under them, as before.
bool StillZoom::drawFrameDirectly() {
    if (!m_onDisplay || !isVisible() || !m_direct->isReady())
        return false;
    const QRegion above = m_coveredAbove ? m_coveredAbove() & rect() : QRegion();
    const qreal ratio = devicePixelRatioF();
    const auto toDevice = [&](const QRect& r) {
        return QRectF(QPointF(r.topLeft() + mapTo(window(), QPoint())) * ratio,
                      QSizeF(r.size()) * ratio)
            .toAlignedRect();
    };
    const QRect target = toDevice(rect());
    QRegion clip(target);
    for (const QRect& r : above)
        clip -= toDevice(r);
    if (clip.isEmpty())
        return false;
    m_direct->draw(source(), target, smoothAt(m_shown), clip);
    m_drawnDirectly = true;
    if (!above.isEmpty())
        update(above);
    return true;
}

// Once the first frame has been shown: the copy would hold up the server
// (and the compositor) for as long as it takes to read it.
void StillZoom::holdPicture() {
    m_holdPosted = false;
    if (m_direct && isShowing() && !m_leaving && !m_onDisplay)
        m_onDisplay = m_direct->hold(m_picture);
}

// Below 2× a pixel becomes one or two, and nearest-neighbour scaling would
// make strokes of text uneven; smooth scaling keeps them even at a blur of
// less than a pixel. From 2× up every pixel becomes a block of two or more,
// which stays sharp as it is, where smooth scaling would blur each edge over
// the whole block.
bool StillZoom::smoothAt(double factor) { return factor < 2; }

void StillZoom::paintEvent(QPaintEvent*) {
    if (!isShowing())
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothAt(m_shown));
    painter.drawImage(QRectF(rect()), m_picture, source());
    if (std::exchange(m_firstFramePending, false))
        emit firstFramePainted();
    if (m_direct && !m_onDisplay && !m_holdPosted) {
        m_holdPosted = true;
        QTimer::singleShot(kHoldAfterFrames * frameIntervalMs(this), this,
                           &StillZoom::holdPicture);
    }
}

QImage StillZoom::render(const QImage& ink) const {
    QImage view(m_picture.size(), QImage::Format_RGB32);
    QPainter painter(&view);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothAt(m_shown));
    const QRectF whole(QPointF(), QSizeF(m_picture.size()));
    painter.drawImage(whole, m_picture, source());
    if (!ink.isNull())
        painter.drawImage(whole, ink);
    return view;
}

void StillZoom::followPointerOn(QWindow* window) {
    if (!window || window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    m_window->installEventFilter(this);
}

// In the window's points, which are the page's: the layer covers the page.
// Coming back from another monitor may bring an enter and no move.
bool StillZoom::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && isShowing()) {
        if (event->type() == QEvent::MouseMove)
            panTo(static_cast<QMouseEvent*>(event)->position());
        else if (event->type() == QEvent::Enter)
            panTo(static_cast<QEnterEvent*>(event)->position());
    }
    return QWidget::eventFilter(watched, event);
}

// QWidget repaints a widget whenever it gains or loses the focus, which the
// zoom does as it starts and as the board takes the keyboard: a whole 4K
// frame again for a layer that draws no focus.
void StillZoom::focusInEvent(QFocusEvent*) {}
void StillZoom::focusOutEvent(QFocusEvent*) {}

void StillZoom::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton)
        emit leaveRequested();
}

void StillZoom::wheelEvent(QWheelEvent* event) {
    m_wheelAngle += event->angleDelta().y();
    const int steps = m_wheelAngle / kWheelNotch;
    m_wheelAngle -= steps * kWheelNotch;
    stepFactor(steps);
}

void StillZoom::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        emit leaveRequested();
        return;
    case Qt::Key_Up:
        stepFactor(1);
        return;
    case Qt::Key_Down:
        stepFactor(-1);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace tovik
