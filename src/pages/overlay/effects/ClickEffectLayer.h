#pragma once
// The click effects of the overlay page: a transparent child that covers its
// parent, never takes pointer input, and paints the effects at the clicks it
// is told about.
//
// The layer animates only while an effect runs: one precise timer at the
// screen's refresh interval, started by play() and stopped once every effect
// rests. An effect that starts from nothing gets its first frame as soon as
// it covers a pixel. Each frame repaints only where effects were and are.

#include "ClickEffectPlayer.h"
#include "EffectCanvas.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace tovik {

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

    // True while the frame timer runs.
    bool isAnimating() const;
    // Until the next frame is drawn; -1 while not animating.
    int msUntilNextFrame() const;

    const ClickEffectPlayer& player() const { return m_player; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tick();
    void repaintDirty();
    double nowMs() const;

    ClickEffectPlayer m_player;
    EffectCanvas m_canvas;
    QTimer m_frameTimer;
    QElapsedTimer m_clock;
};

} // namespace tovik
