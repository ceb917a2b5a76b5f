#pragma once
// The click effects of the overlay page: a transparent child that covers its
// parent, never takes pointer input, and paints the effects at the clicks it
// is told about.
//
// The layer animates only while an effect runs: one precise timer at the
// screen's refresh interval, started by play() and stopped once every effect
// rests. An effect that starts from nothing gets its first frame as soon as
// it covers a pixel. Each frame repaints only where effects were and are.
//
// Given a window's DirectDrawing, a frame skips Qt's paint pass: the window's
// own pixels come back where the effects were and the display blends the
// effects' triangles over them. Qt paints the frames instead while that
// drawing is not ready or a layer above this one shows where the effects are
// (the echo bubble stays on top). Where no layer below shows anything and the
// page is translucent, the window's pixels are simply cleared. Qt's backing
// store never holds an effect
// drawn straight, and what Qt repaints under the effects gets them again at
// once.

#include "ClickEffectPlayer.h"
#include "EffectCanvas.h"
#include "EffectTriangles.h"

#include <QElapsedTimer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

namespace tovik {

class DirectDrawing;

class ClickEffectLayer : public QWidget {
    Q_OBJECT
public:
    // Follows the parent's size. The random source draws the ripple's inner
    // delay once for the life of the layer.
    explicit ClickEffectLayer(QWidget* parent = nullptr,
                              const UniformSource& uniform = systemUniformSource());
    ~ClickEffectLayer() override;

    // Plays the effect of type (`clickEffectType`) at pagePos in this
    // widget's coordinates, sized by scale and at the rate of speed (`scale`
    // and `speed` of the mouse settings). A new click restarts that effect at
    // the new point. ClickEffectType::Unknown plays nothing and returns false.
    bool play(ClickEffectType type, QPointF pagePos, double scale, double speed);
    // Likewise for a stored name (clickEffectTypeOf()).
    bool play(const QString& type, QPointF pagePos, double scale, double speed) {
        return play(clickEffectTypeOf(type), pagePos, scale, speed);
    }

    // Draws the frames with drawing (the window's; null: Qt paints every
    // frame). coveredAbove gives the area, in this widget's coordinates, where
    // the layers above this one show something now.
    void drawDirectlyWith(DirectDrawing* drawing, std::function<QRect()> coveredAbove);

    // True while the frame timer runs.
    bool isAnimating() const;
    // Until the next frame is drawn; -1 while not animating.
    int msUntilNextFrame() const;
    // True while the frames are drawn straight onto the window.
    bool drawsDirectly() const { return m_direct; }

    const ClickEffectPlayer& player() const { return m_player; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tick();
    void repaintDirty();
    double nowMs() const;

    QRect effectArea() const;
    bool coveredAbove(const QRect& area) const;
    bool canDrawDirectly(const QRect& dirty) const;
    bool clearBelow(const QRect& area) const;
    void drawDirectly(const QRect& dirty);
    void compose(const QRegion& clip);
    void drawAgainAfterQt(const QRegion& painted);
    void composeLost();
    void paintEffects(const QRegion& region);

    ClickEffectPlayer m_player;
    EffectCanvas m_canvas;
    QTimer m_frameTimer;
    QElapsedTimer m_clock;

    DirectDrawing* m_drawing = nullptr;
    std::function<QRect()> m_coveredAbove;
    bool m_direct = false;   // frames go straight onto the window
    bool m_cleaning = false; // Qt repaints the store without effects for a direct frame
    QRegion m_storeEffects;  // where Qt's backing store holds effects it painted
    QRegion m_lost;          // effects drawn straight that Qt has since painted over
    bool m_composeLostPosted = false;
    std::vector<QPointF> m_points;
    std::vector<TriangleRun> m_runs;
};

} // namespace tovik
