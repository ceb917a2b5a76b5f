#pragma once
// Gives back the memory of an opaque window's backing store while the window
// is hidden (closed to the tray or minimised): nothing shows what it holds,
// and the settings window's store alone is a few megabytes. The window is
// painted whole again when it shows.

#include <QObject>

#include <functional>

class QWidget;

namespace tovik {

class HiddenBackingStoreRelease : public QObject {
    Q_OBJECT
public:
    using Release = std::function<bool(QWidget*)>;

    // Watches window (and belongs to it); release gives the memory back and
    // says whether it did.
    explicit HiddenBackingStoreRelease(QWidget* window, Release release = defaultRelease());
    static Release defaultRelease();

    // How many times the memory was given back.
    int releases() const { return m_releases; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    Release m_release;
    // The store holds no picture since the last release: the next show paints it all.
    bool m_released = false;
    int m_releases = 0;
};

} // namespace tovik
