#pragma once
// Gives back the memory of a transparent window's backing store once the
// window has drawn nothing for a second and shows nothing: a board with no
// click effect, bubble or sheet on it needs no full-screen buffer of clear
// pixels. The window paints as before; the memory comes back as it paints.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

namespace tovik {

class IdleBackingStoreRelease : public QObject {
    Q_OBJECT
public:
    using Release = std::function<bool(QWidget*)>;

    // Watches window (and belongs to it); release gives the memory back when
    // the pixels are all clear and says whether it did.
    explicit IdleBackingStoreRelease(QWidget* window, Release release = defaultRelease());
    static Release defaultRelease();

    static constexpr int kQuietMs = 1000;

    // How many times the memory was given back.
    int releases() const { return m_releases; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onQuietTimer();

    QWidget* m_window;
    Release m_release;
    // A repaint only notes its time; the timer, started by the first repaint
    // after a quiet spell, waits out the rest of the quiet second.
    QElapsedTimer m_sinceRepaint;
    QTimer m_quiet;
    int m_releases = 0;
};

} // namespace tovik
