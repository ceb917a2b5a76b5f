#pragma once
// A board's still zoom from "zoom-board" to its end: takes the screen under
// the board (without the board's own key echo), shows it in a StillZoom,
// makes the board take clicks and keys while zoomed, and gives the zoom a
// drawing sheet of its own when the drawing shortcut comes. The sheet's ink
// belongs to the zoomed picture: it goes when the zoom ends. Ctrl+S and
// Ctrl+C on it take the zoomed view with its ink.

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRegion>

#include <functional>
#include <memory>

class QWidget;

namespace tovik {

class BoardPicture;
class HostBus;
class Notice;
class PageWindow;
class ScreenShownWatch;
class StillZoom;
class WhiteBoard;

class BoardZoom : public QObject {
    Q_OBJECT
public:
    // The longest the screen is waited for to show the page without its key
    // echo before it is taken: one frame fewer than a picture's, as the
    // zoom's first frame is waited for (with a compositor that draws at the
    // next refresh, the second frame has the page as it is now). Where the
    // window can tell, the screen is taken as soon as it shows the change.
    static constexpr int kSettleFrames = 2;

    // A layer the screen is taken without, and the part of the page it shows.
    struct Chrome {
        QWidget* layer;
        QRect area;
    };
    // What the page does around a zoom.
    struct Hooks {
        std::function<QPointF()> pointer;          // the pointer, in the page's points
        std::function<QList<Chrome>()> chrome;     // what shows of the page's own now
        std::function<void()> entered;             // the board takes clicks and keys
        std::function<void()> left;                // and lets them go again
        std::function<void(WhiteBoard&)> sheetMade; // language, shortcut, connections
    };

    // The zoom's layer goes under every layer of `view` made after it.
    BoardZoom(HostBus& bus, PageWindow& window, QWidget& view, Notice& notice, Hooks hooks);
    ~BoardZoom() override;

    // From the request until the zoom has left.
    bool isZoomed() const { return m_state != State::Idle; }
    // From the request until the zoom starts to leave: the drawing shortcut
    // is the zoom's own then.
    bool isZoomedIn() const { return m_state == State::Taking || m_state == State::Zoomed; }
    bool isSheetOpen() const;
    const StillZoom& view() const { return *m_view; }
    StillZoom& view() { return *m_view; }
    WhiteBoard* sheet() const { return m_sheet; }

    // The stored factor, for the next zoom.
    void setFactor(double factor) { m_factor = factor; }
    void zoomIn();
    void zoomOut();
    // The drawing shortcut while zoomed: the sheet opens or closes over the picture.
    void toggleSheet();

signals:
    // Escape or a right click on the picture.
    void leaveRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class State { Idle, Taking, Zoomed, Leaving };

    void take();
    void takeInput();
    void finish();
    void restoreChrome();

    HostBus& m_bus;
    PageWindow& m_window;
    QWidget& m_page;
    Notice& m_notice;
    Hooks m_hooks;
    StillZoom* m_view;
    State m_state = State::Idle;
    double m_factor = 2;
    QList<QPointer<QWidget>> m_hidden;
    QRegion m_hiddenArea;
    std::unique_ptr<ScreenShownWatch> m_shownWatch;
    WhiteBoard* m_sheet = nullptr;
    std::unique_ptr<BoardPicture> m_picture;
};

} // namespace tovik
