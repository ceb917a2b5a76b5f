#pragma once
// The picture of a still zoom: a frozen picture of the board's monitor, shown
// magnified around the pointer over the whole board. Moving the pointer pans
// (ZoomView.h), the wheel and Up/Down step the factor, each change animated;
// Escape and a right click ask to leave, and leaving animates back to 1×
// before the layer hides and lets the picture go.
//
// The picture is in the monitor's physical pixels, so the zoom is exact on
// every monitor whatever its scale. A zoom's drawing sheet, when there is
// one, is a child that covers the layer.

#include <QImage>
#include <QPointF>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace tovik {

class DirectPicture;

class StillZoom : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFactorAnimationMs = 150;
    static constexpr int kLeaveAnimationMs = 150;
    // Frames after the first one before the display is given its copy of the
    // picture: with a compositor that draws at the next refresh, the first
    // frame is on the screen by then.
    static constexpr int kHoldAfterFrames = 2;

    explicit StillZoom(QWidget* parent = nullptr);

    // Shows `picture` at `factor` around `pointer` (in this widget's points).
    void start(QImage picture, QPointF pointer, double factor);
    // Animates back to 1×, then hides, lets the picture go and says finished().
    void leave();
    bool isShowing() const { return !m_picture.isNull(); }
    bool isLeaving() const { return m_leaving; }

    // The factor the view is heading for, and the one shown now.
    double factor() const { return m_target; }
    double shownFactor() const { return m_shown; }
    void stepFactor(int steps);
    // While held (a sheet open on it or inked), the view stays where it is.
    void setHeld(bool held) { m_held = held; }
    // The pointer is followed on the whole window that shows the layer:
    // at scale 2 the monitor's last column of pixels lies beyond the last
    // whole point of the widget, and only the window hears it.
    void followPointerOn(QWindow* window);
    // The part of the picture shown now, in its pixels.
    QRectF source() const;
    // The view as shown, in the picture's pixels, with `ink` (a sheet's
    // picture) over it.
    QImage render(const QImage& ink) const;

    // Frames go straight onto the window with `picture` where it is ready,
    // but inside what `coveredAbove` gives (in this widget's points: layers
    // that show over this one), which Qt paints.
    void drawDirectlyWith(DirectPicture* picture, std::function<QRegion()> coveredAbove);
    // Whether the frames since the picture first showed went straight to the
    // window: Qt's store then holds an older view where it has not painted.
    bool drawsDirectly() const { return m_drawnDirectly; }

    // Nearest-neighbour scaling from 2× up, smooth below (see the .cpp).
    static bool smoothAt(double factor);

signals:
    void leaveRequested();
    void finished();
    // Once after each start(), from the paint of the zoom's first frame.
    void firstFramePainted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void animateTo(double factor, int durationMs);
    void panTo(QPointF point);
    QPointF toPicture(QPointF point) const;
    void showFrame();
    bool drawFrameDirectly();
    void holdPicture();

    QImage m_picture; // reads m_taken's pixels
    QImage m_taken;
    QPointF m_pointer; // in the picture's pixels
    QWindow* m_window = nullptr;
    double m_target = 1;
    double m_shown = 1;
    bool m_leaving = false;
    bool m_held = false;
    int m_wheelAngle = 0; // eighths of a degree not yet stepped
    QVariantAnimation m_animation;
    DirectPicture* m_direct = nullptr;
    std::function<QRegion()> m_coveredAbove;
    bool m_firstFramePending = false;
    bool m_holdPosted = false; // the picture goes to the display after its first frame
    bool m_onDisplay = false;
    bool m_drawnDirectly = false;
};

} // namespace tovik
