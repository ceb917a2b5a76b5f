#pragma once
// The keystroke bubble, drawn over the whole page.
//
// A transparent child that always covers its page and stays above the page's
// other children (it follows the page's size and re-raises itself when the page
// gets a new child). It takes no mouse input. It shows the text of an
// EchoState at that state's placement; the bubble fades in over 0.5 s when the
// text becomes non-empty and out when it becomes empty. Only the rectangles
// the bubble leaves and enters are repainted.

#include "EchoLayout.h"
#include "EchoState.h"
#include "pages/shared/EchoColors.h"

#include <QFont>
#include <QWidget>

class QVariantAnimation;

namespace tovik {

class EchoBubble : public QWidget {
    Q_OBJECT
public:
    explicit EchoBubble(QWidget* page);

    void setState(const EchoState& state);
    void setColors(const EchoColors& colors);

    QString text() const { return m_text; }
    // Where the bubble is drawn now, in this widget's (and the page's) pixels.
    QRectF bubbleRect() const { return m_placement.drawnRect(); }
    qreal opacity() const { return m_opacity; }
    bool isFading() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout();
    QRect dirtyRect() const;
    void fadeTo(qreal opacity);

    QFont m_font;
    QString m_text;
    double m_offsetX = 0;
    double m_offsetY = 0;
    double m_scale = 1;
    EchoColors m_colors;
    BubblePlacement m_placement;
    qreal m_opacity = 0;
    qreal m_targetOpacity = 0;
    QVariantAnimation* m_fade = nullptr;
};

} // namespace tovik
