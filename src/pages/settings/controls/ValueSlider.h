#pragma once
// A horizontal slider over a range of values in whole steps, with the current
// value shown in a bubble above the thumb while the pointer rests on the
// slider or drags it. The bubble follows the slider when a scrolling panel
// moves it, and hides when the slider leaves the pointer or the view.
//
// Pressing anywhere on the track moves the thumb there and starts a drag.
// `valueChanged` reports only what the user does (press, drag, arrow keys) and
// only when the value actually changes; `released` reports the value when the
// user lets go of the thumb (or of an arrow key), also when it did not change.
// A change cut short is finished there and reported as `released` too: the
// slider hidden, the focus or the window's activation lost, Escape, or the
// button found up without a release (the pointer grab lost) during a drag.
// setValue() from code emits nothing.

#include <QPointer>
#include <QWidget>

class QLabel;

namespace tovik {

class ValueSlider : public QWidget {
    Q_OBJECT
public:
    ValueSlider(double min, double max, double step, QWidget* parent = nullptr);
    ~ValueSlider() override;

    // Clamped to the range and put on a step.
    void setValue(double value);
    double value() const { return m_value; }

    double minimum() const { return m_min; }
    double maximum() const { return m_max; }
    double step() const { return m_step; }

    // The value as the bubble shows it ("1.5", "2", "-30").
    QString valueText() const;
    bool isBubbleShown() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Ends a drag or a held arrow key as if let go; nothing when neither is on.
    void finishChange();

signals:
    void valueChanged(double value);
    void released(double value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double snapped(double value) const;
    double valueAt(qreal x) const;
    qreal thumbX() const;
    QRectF track() const;
    void setFromUser(double value);
    void updateBubble();
    void followAncestorMove();

    double m_min;
    double m_max;
    double m_step;
    int m_decimals;
    double m_value;
    bool m_dragging = false;
    bool m_keyStepping = false;
    bool m_hovered = false;
    QPointer<QLabel> m_bubble;
};

} // namespace tovik
