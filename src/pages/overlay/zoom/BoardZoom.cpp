#include "BoardZoom.h"

#include "StillZoom.h"
#include "pages/overlay/BoardPicture.h"
#include "pages/overlay/FrameInterval.h"
#include "pages/overlay/Notice.h"
#include "pages/overlay/whiteboard/WhiteBoard.h"
#include "pages/overlay/whiteboard/WhiteBoardToolBar.h"

#include "core/FixedTexts.h"
#include "core/Logging.h"
#include "core/PageWindow.h"
#include "core/ScreenShownWatch.h"
#include "core/bus/HostBus.h"
#include "core/bus/ZoomMessages.h"

#include <QEvent>
#include <QRegion>
#include <QWidget>
#include <QTimer>

namespace tovik {

BoardZoom::BoardZoom(HostBus& bus, PageWindow& window, QWidget& view, Notice& notice, Hooks hooks)
    : m_bus(bus), m_window(window), m_page(view), m_notice(notice), m_hooks(std::move(hooks)),
      m_view(new StillZoom(&view)) {
    connect(m_view, &StillZoom::leaveRequested, this, &BoardZoom::leaveRequested);
    connect(m_view, &StillZoom::finished, this, &BoardZoom::finish);
    connect(m_view, &StillZoom::firstFramePainted, this, &BoardZoom::takeInput,
            Qt::QueuedConnection);
}

BoardZoom::~BoardZoom() = default;

bool BoardZoom::isSheetOpen() const { return m_sheet && m_sheet->isVisible(); }

void BoardZoom::zoomIn() {
    if (m_state != State::Idle)
        return;
    m_state = State::Taking;
    // The echo of the zoom's own shortcut is not part of the picture: left
    // out of the page's frames until the screen is taken, and the screen
    // taken once it shows the page without it. The layers stay shown: the
    // echo's covers the whole page, and hiding and showing it again would
    // repaint all of a 4K board twice.
    m_hidden.clear();
    m_hiddenArea = QRegion();
    for (const Chrome& shown : m_hooks.chrome()) {
        m_hiddenArea += shown.area;
        shown.layer->installEventFilter(this);
        m_hidden << shown.layer;
    }
    if (m_hidden.isEmpty()) {
        take();
        return;
    }
    m_page.repaint(m_hiddenArea);
    const int latestMs = kSettleFrames * frameIntervalMs(&m_page);
    m_shownWatch = m_window.watchScreen();
    if (!m_shownWatch) {
        QTimer::singleShot(latestMs, this, &BoardZoom::take);
        return;
    }
    const qreal ratio = m_page.devicePixelRatioF();
    const QPoint offset = m_page.mapTo(m_page.window(), QPoint());
    QRegion device;
    for (const QRect& r : m_hiddenArea) {
        device += QRectF(QPointF(r.topLeft() + offset) * ratio, QSizeF(r.size()) * ratio)
                      .toAlignedRect();
    }
    m_shownWatch->whenShown(device, latestMs, [this] { take(); });
}

void BoardZoom::take() {
    if (m_state != State::Taking)
        return;
    m_bus.invoke(commands::grabBoardScreen, BoardScreenRequest{m_window.label()},
                 [this](Result<BoardScreen> screen) {
                     restoreChrome();
                     if (m_state != State::Taking) // zoomed out meanwhile
                         return;
                     if (!screen) {
                         m_state = State::Idle;
                         emit leaveRequested(); // the host thinks it zoomed
                         return;
                     }
                     m_state = State::Zoomed;
                     m_view->start(std::move(screen.value().picture), m_hooks.pointer(),
                                   m_factor);
                     m_view->followPointerOn(m_page.window()->windowHandle());
                     m_view->setFocus();
                 });
}

// Taking the clicks and the keyboard waits on the display: after the first
// frame has gone to it, not before.
void BoardZoom::takeInput() {
    if (m_state == State::Zoomed)
        m_hooks.entered();
}

void BoardZoom::restoreChrome() {
    for (const QPointer<QWidget>& widget : m_hidden) {
        if (widget)
            widget->removeEventFilter(this);
    }
    m_hidden.clear();
    m_page.update(m_hiddenArea);
    m_hiddenArea = QRegion();
}

bool BoardZoom::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && m_hidden.contains(qobject_cast<QWidget*>(watched)))
        return true; // left out: the page's own pixels under it show
    return QObject::eventFilter(watched, event);
}

void BoardZoom::zoomOut() {
    if (m_state == State::Taking) {
        m_state = State::Idle;
        m_shownWatch.reset();
        restoreChrome();
        return;
    }
    if (m_state != State::Zoomed)
        return;
    m_state = State::Leaving;
    if (m_sheet)
        m_sheet->hide();
    m_view->leave();
}

void BoardZoom::finish() {
    m_state = State::Idle;
    // The ink belonged to the picture.
    m_picture.reset();
    delete m_sheet;
    m_sheet = nullptr;
    m_hooks.left();
}

void BoardZoom::toggleSheet() {
    if (m_state != State::Zoomed)
        return;
    if (!m_sheet) {
        m_sheet = new WhiteBoard(m_view);
        m_sheet->setGeometry(m_view->rect());
        m_sheet->hide();
        m_picture = std::make_unique<BoardPicture>(
            m_bus, m_window.label(), m_page, *m_sheet, m_notice,
            QList<QWidget*>{m_sheet->toolBar(), &m_notice});
        m_picture->renderWith([this] { return m_view->render(m_sheet->picture()); });
        connect(m_sheet, &WhiteBoard::pictureRequested, m_picture.get(), &BoardPicture::take);
        m_hooks.sheetMade(*m_sheet);
    }
    const bool open = !m_sheet->isVisible();
    m_sheet->setVisible(open);
    // Ink lies on the picture as it was shown: the view holds still under it.
    m_view->setHeld(open || !m_sheet->history().isEmpty());
    if (open) {
        m_notice.open(fixed::kDrawingNotice);
        m_sheet->setFocus();
    } else {
        m_view->setFocus();
    }
}

} // namespace tovik
