#pragma once
// A card shown inside the whiteboard over a faint scrim, for the clear
// dialog and the shortcut help. The board is an overlay window that must not
// open windows of its own, so these are children that cover the whiteboard.
//
// The overlay takes every click (a click beside the card dismisses it) and
// never takes keyboard focus: the whiteboard keeps the keys and hands the
// overlay those it wants.

#include <QAbstractButton>
#include <QWidget>

namespace tovik {

class BoardOverlay : public QWidget {
    Q_OBJECT
public:
    explicit BoardOverlay(QWidget* parent);

    // Shows the overlay over the whole parent, above its other children.
    void open();
    QRect cardRect() const;

signals:
    // A click beside the card.
    void dismissed();

protected:
    // The card's size; the overlay centres it.
    virtual QSize cardSize() const = 0;
    // Places the children inside the card after a change of size or content.
    virtual void layoutCard(const QRect& card) = 0;
    // Paints the card's content; the card itself is already painted.
    virtual void paintCard(QPainter& painter, const QRect& card) = 0;

    void relayout();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

// A push button of a card: filled (the dialog's main choice) or quiet, with
// an optional key hint after its label. Never takes focus.
class CardButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Style { Danger, Quiet, Close };

    CardButton(Style style, QWidget* parent);
    void setLabel(const QString& label, const QString& keyHint, const QFont& font);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Style m_style;
    QString m_keyHint;
};

} // namespace tovik
