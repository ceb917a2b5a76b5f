#pragma once
// The picker's three pointer-driven parts: the saturation and brightness
// area, the hue bar and the opacity bar. Each reports where the pointer puts
// the colour while a button is pressed or dragged over it.

#include "ColourModel.h"

#include <QWidget>

namespace tovik {

// Pressing or dragging reports the pointer as fractions of the width and
// height, each clamped to 0-1.
class PickArea : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    void setColour(const HsvColour& colour);
    const HsvColour& colour() const { return m_colour; }

protected:
    virtual void pick(double x, double y) = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    HsvColour m_colour;

private:
    void pickAt(QPointF position);
};

// Saturation grows to the right, brightness upward, for the current hue.
class SaturationValueArea : public PickArea {
    Q_OBJECT
public:
    explicit SaturationValueArea(QWidget* parent = nullptr);

signals:
    void moved(double saturation, double value);

protected:
    void pick(double x, double y) override;
    void paintEvent(QPaintEvent* event) override;
};

// Hue from 0 degrees at the left to 360 at the right.
class HueBar : public PickArea {
    Q_OBJECT
public:
    explicit HueBar(QWidget* parent = nullptr);

signals:
    void moved(double hue);

protected:
    void pick(double x, double y) override;
    void paintEvent(QPaintEvent* event) override;
};

// Opacity from 0 at the left to 1 at the right, in hundredths as the
// percentage field shows it.
class AlphaBar : public PickArea {
    Q_OBJECT
public:
    explicit AlphaBar(QWidget* parent = nullptr);

signals:
    void moved(double alpha);

protected:
    void pick(double x, double y) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tovik
