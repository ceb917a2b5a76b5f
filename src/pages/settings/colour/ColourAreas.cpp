#include "ColourAreas.h"

#include "Checkerboard.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tovik {

namespace {

constexpr int kBarHeightPx = 10;
constexpr int kAreaWidthPx = 200;
constexpr int kAreaHeightPx = 150;
constexpr int kBarTilePx = 4;

QColor opaque(const HsvColour& colour) {
    const RgbaColour rgb = toRgba(colour);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// The thin white handle across a bar at fraction `x` of its width.
void paintBarHandle(QPainter& painter, const QRect& rect, double x) {
    const double left = std::clamp(x * rect.width() - 2, 0.0, rect.width() - 4.0);
    painter.setPen(QColor(0, 0, 0, 90));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(left, -1, 4, rect.height() + 1));
}

} // namespace

void PickArea::setColour(const HsvColour& colour) {
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void PickArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        pickAt(event->position());
}

void PickArea::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        pickAt(event->position());
}

void PickArea::pickAt(QPointF position) {
    const double x = width() > 0 ? std::clamp(position.x() / width(), 0.0, 1.0) : 0.0;
    const double y = height() > 0 ? std::clamp(position.y() / height(), 0.0, 1.0) : 0.0;
    pick(x, y);
}

SaturationValueArea::SaturationValueArea(QWidget* parent) : PickArea(parent) {
    setFixedSize(kAreaWidthPx, kAreaHeightPx);
    setCursor(Qt::CrossCursor);
}

void SaturationValueArea::pick(double x, double y) {
    m_colour.saturation = x;
    m_colour.value = 1 - y;
    update();
    emit moved(m_colour.saturation, m_colour.value);
}

void SaturationValueArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF area = rect();
    painter.fillRect(area, opaque({m_colour.hue, 1, 1, 1}));

    QLinearGradient white(area.topLeft(), area.topRight());
    white.setColorAt(0, Qt::white);
    white.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(area, white);

    QLinearGradient black(area.topLeft(), area.bottomLeft());
    black.setColorAt(0, QColor(0, 0, 0, 0));
    black.setColorAt(1, Qt::black);
    painter.fillRect(area, black);

    const QPointF marker(m_colour.saturation * width(), (1 - m_colour.value) * height());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.drawEllipse(marker, 4, 4);
    painter.setPen(QPen(QColor(0, 0, 0, 80), 1));
    painter.drawEllipse(marker, 5.5, 5.5);
}

HueBar::HueBar(QWidget* parent) : PickArea(parent) {
    setFixedHeight(kBarHeightPx);
    setMinimumWidth(100);
}

void HueBar::pick(double x, double) {
    m_colour.hue = x * 360;
    update();
    emit moved(m_colour.hue);
}

void HueBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient hues(0, 0, width(), 0);
    for (int step = 0; step <= 6; ++step)
        hues.setColorAt(step / 6.0, opaque({step * 60.0, 1, 1, 1}));
    painter.fillRect(rect(), hues);
    paintBarHandle(painter, rect(), m_colour.hue / 360);
}

AlphaBar::AlphaBar(QWidget* parent) : PickArea(parent) {
    setFixedHeight(kBarHeightPx);
    setMinimumWidth(100);
}

void AlphaBar::pick(double x, double) {
    m_colour.alpha = std::round(x * 100) / 100;
    update();
    emit moved(m_colour.alpha);
}

void AlphaBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintCheckerboard(painter, rect(), kBarTilePx);
    const QColor colour = opaque(m_colour);
    QLinearGradient fade(0, 0, width(), 0);
    fade.setColorAt(0, QColor(colour.red(), colour.green(), colour.blue(), 0));
    fade.setColorAt(1, colour);
    painter.fillRect(rect(), fade);
    paintBarHandle(painter, rect(), m_colour.alpha);
}

} // namespace tovik
