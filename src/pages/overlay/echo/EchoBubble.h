#pragma once
// The keystroke bubble, drawn over the whole page.
//
// A transparent child that always covers its page and stays above the page's
// other children (it follows the page's size and re-raises itself when the page
// gets a new child). It takes no mouse input. It shows the text of an
// EchoState at that state's placement; the bubble fades in over 0.5 s when the
// text becomes non-empty and out when it becomes empty. Only the rectangles
// the bubble leaves and enters are repainted.
//
// Changes are drawn in frames, at most one per refresh of the screen: a
// change after a quiet frame is drawn at once, changes that come faster wait
// for the next frame, which shows the latest. The fade is a function of the
// time since it began, so drawing fewer frames does not change its timing;
// a frame of the fade that would not change a pixel is not drawn.
// The box and the text are rendered once per change into two small layers;
// each frame only blends those layers at the frame's opacity, which gives the
// same pixels as painting box and text at that opacity.
//
// Given key caps (the "keycaps" label style), the bubble draws them in its
// text's place (KeycapLayout.h); its padding, fade and placement stay.

#include "EchoLayout.h"
#include "EchoState.h"
#include "KeycapLayout.h"
#include "KeycapPainter.h"
#include "pages/shared/EchoColors.h"

#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <optional>

class QPainter;

namespace tovik {

class EchoBubble : public QWidget {
    Q_OBJECT
public:
    explicit EchoBubble(QWidget* page);

    void setState(const EchoState& state);
    // The state's placement with `text` in place of echoText(state); caps,
    // when given, are drawn instead of the text.
    void setState(const EchoState& state, const QString& text, const KeycapRow& caps = {});
    void setColors(const EchoColors& colors);
    // Where the pointer is on the page (nothing: on another board), for a
    // bubble placed beside it. A bubble that shows nothing only notes it;
    // one that shows moves in the next frame.
    void setPointer(std::optional<QPointF> pagePos);

    // The latest text and placement, drawn by the next frame at the latest.
    QString text() const { return m_latest.text; }
    // Where the bubble goes, in this widget's (and the page's) pixels.
    QRectF bubbleRect() const { return m_latest.placement.drawnRect(); }
    // Where the last frame left the bubble's pixels; empty when it shows none.
    QRect shownRect() const;
    // The opacity of the last frame.
    qreal opacity() const { return m_opacity; }
    bool isFading() const { return m_fadeRunning; }
    // True while frames are drawn; stops one quiet frame after the last change.
    bool isAnimating() const { return m_frameTimer.isActive(); }
    // Milliseconds until the next frame is drawn; -1 when none is due.
    int msUntilNextFrame() const { return m_frameTimer.remainingTime(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What one frame shows, fade aside.
    struct Look {
        QString text;
        KeycapRow caps;
        KeycapLayout capsLayout; // of caps, in the text box
        BubblePlacement placement;
        EchoColors colors;
        bool operator==(const Look&) const = default;
    };

    void relayout();
    bool showsNothing() const;
    static QRect dirtyRect(const Look& look);
    // The whole pixels by which `to` is `from` moved, when that is all that
    // differs: its layers (of `dpr` pixels a point) can move along instead
    // of being drawn again.
    static std::optional<QPoint> wholePixelShift(const Look& from, const Look& to, qreal dpr);
    void fadeTo(qreal opacity);
    qreal opacityAt(double nowMs) const;
    double nowMs() const;

    void requestFrame();
    void onFrameTimer();
    void scheduleFrame();
    void drawFrame();

    void dropLayers();
    void renderLayers();
    QImage newLayer() const;
    void transformToBubble(QPainter& painter) const;

    QFont m_font;
    QFont m_legendFont;
    double m_offsetX = 0;
    double m_offsetY = 0;
    double m_scale = 1;
    EchoAnchor m_anchor;
    Look m_latest;
    Look m_shown; // what the last frame drew

    qreal m_opacity = 0; // of the last frame
    qreal m_targetOpacity = 0;
    qreal m_fadeFrom = 0;
    double m_fadeStartMs = 0;
    double m_lastFrameMs = 0;
    bool m_fadeRunning = false;
    QElapsedTimer m_clock;
    QTimer m_frameTimer;

    // m_shown's box and text at full opacity over m_layerRect; null when stale.
    QRect m_layerRect;
    QImage m_boxLayer;
    QImage m_textLayer;
    KeycapFrames m_capFrames;
};

} // namespace tovik
