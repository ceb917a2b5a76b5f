#pragma once
// The user's own left clicks on a board's page, as the page hears them:
// a click is a left press followed by its release, and it happens where the
// button comes up, so a pen stroke makes one click, at its end. Clicks on
// every part of the page count (sheet, tool bar, notice), and the events go
// on to whatever lies under the pointer.

#include <QObject>
#include <QPointF>

#include <optional>

class QWidget;
class QWindow;

namespace tovik {

class PageClicks : public QObject {
    Q_OBJECT
public:
    // Points are given in page's coordinates.
    explicit PageClicks(QWidget* page);

    // Listens to the window that shows the page; once is enough, again is harmless.
    void watch(QWindow* window);
    // While off, nothing is heard, and a press heard before does not make a
    // click with a later release.
    void setListening(bool on);

signals:
    void clicked(QPointF press, QPointF release);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_page;
    QWindow* m_window = nullptr;
    bool m_listening = false;
    std::optional<QPointF> m_press;
};

} // namespace tovik
