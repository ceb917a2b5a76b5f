#pragma once
// Leaves a transparent window's clear frames to the window system. Qt paints
// a window whole when it is first shown and exposed: it clears every pixel of
// a fresh backing store and sends them all (8 MB per 1080p monitor), although
// a board with nothing on it shows only clear pixels, which the X server puts
// there itself when it maps the window (its background is the clear pixel).
// While the page draws nothing, an exposure is taken without a frame; what
// the page draws afterwards is painted and sent alone, as it comes.

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace tovik {

class ClearFirstFrame : public QObject {
    Q_OBJECT
public:
    // Says whether the window's content draws no pixel at the moment.
    using Blank = std::function<bool()>;

    // Watches window, whose native window must exist, and belongs to it.
    ClearFirstFrame(QWidget* window, Blank blank);

    // Once the window was shown: while the page draws nothing, the whole
    // window that Qt marked to be painted on its first show is not.
    void shown();

    // How many exposures were taken without a frame.
    int clearExposures() const { return m_clearExposures; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void holdShowRepaints();
    void releaseShowRepaints();
    bool onExpose(QObject* native, QEvent* event);

    QWidget* m_window;
    Blank m_blank;
    bool m_firstShow = true;
    // The window and the children it showed with, until their repaint of
    // the first show is taken.
    QList<QPointer<QWidget>> m_held;
    // Since a clear exposure the store holds only what was painted after it.
    bool m_storePartial = false;
    int m_clearExposures = 0;
};

} // namespace tovik
