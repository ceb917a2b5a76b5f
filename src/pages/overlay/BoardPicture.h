#pragma once
// Ctrl+S and Ctrl+C on the sheet: a picture of the board's monitor as the user
// sees it, to a file the host names in the pictures folder or to the
// clipboard, and a notice that says where it went or what went wrong.
//
// On an opaque board the picture is the board and its strokes, rendered
// here. On the transparent sheet only the screen has what lies under it, and
// the screen shows the board too: the board's own chrome (tool bar, notice,
// click effects) is hidden for a few frames, so that the host's grab holds
// the desktop and the strokes and nothing else, and comes back after.

#include "core/bus/PictureMessages.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace tovik {

class HostBus;
class Notice;
class WhiteBoard;

class BoardPicture : public QObject {
    Q_OBJECT
public:
    // How long a notice about a picture stays: long enough to read a path.
    static constexpr int kNoticeMs = 5000;
    // Frames the compositor is given to show the board without its chrome.
    static constexpr int kSettleFrames = 3;

    BoardPicture(HostBus& bus, QString board, QWidget& view, WhiteBoard& sheet, Notice& notice,
                 QList<QWidget*> chrome);

    // A picture this page paints itself, such as a still zoom's view with
    // its ink: taken from `render` as an opaque board's is, nothing hidden.
    void renderWith(std::function<QImage()> render) { m_render = std::move(render); }

    void take(PictureDestination destination);
    bool isBusy() const { return m_busy; }

private:
    void send(BoardPictureRequest request);
    // Hides the visible chrome; returns where it was.
    QRegion hideChrome();
    void restoreChrome();
    void report(PictureDestination destination, const Result<BoardPictureSaved>& answer);

    HostBus& m_bus;
    QString m_board;
    QWidget& m_view;
    WhiteBoard& m_sheet;
    Notice& m_notice;
    QList<QWidget*> m_chrome;
    QList<QPointer<QWidget>> m_hidden;
    bool m_busy = false;
    std::function<QImage()> m_render;
};

} // namespace tovik
