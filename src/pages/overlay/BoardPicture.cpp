#include "BoardPicture.h"

#include "FrameInterval.h"
#include "Notice.h"
#include "ShortPath.h"
#include "whiteboard/WhiteBoard.h"

#include "core/Logging.h"
#include "core/bus/HostBus.h"

#include <QDir>
#include <QRegion>
#include <QTimer>

namespace tovik {

BoardPicture::BoardPicture(HostBus& bus, QString board, QWidget& view, WhiteBoard& sheet,
                           Notice& notice, QList<QWidget*> chrome)
    : m_bus(bus), m_board(std::move(board)), m_view(view), m_sheet(sheet), m_notice(notice),
      m_chrome(std::move(chrome)) {}

void BoardPicture::take(PictureDestination destination) {
    // One picture at a time; a key held down asks only once.
    if (m_busy)
        return;
    m_busy = true;
    BoardPictureRequest request{m_board, destination, {}};
    if (m_render || m_sheet.background() != BoardBackground::None) {
        request.picture = (m_render ? m_render() : m_sheet.picture())
                              .convertToFormat(QImage::Format_RGB32);
        send(std::move(request));
        return;
    }
    // Only where the chrome was: a whole 4K board would cost a frame of its own.
    m_view.repaint(hideChrome());
    QTimer::singleShot(
        kSettleFrames * frameIntervalMs(&m_view), this,
        [this, request = std::move(request)]() mutable { send(std::move(request)); });
}

void BoardPicture::send(BoardPictureRequest request) {
    const PictureDestination destination = request.destination;
    m_bus.invoke(commands::saveBoardPicture, std::move(request),
                 [this, destination](Result<BoardPictureSaved> answer) {
                     restoreChrome();
                     m_busy = false;
                     report(destination, answer);
                 });
}

QRegion BoardPicture::hideChrome() {
    m_hidden.clear();
    QRegion area;
    for (QWidget* widget : m_chrome) {
        if (widget->isVisible()) {
            area += QRect(widget->mapTo(&m_view, QPoint()), widget->size());
            widget->hide();
            m_hidden << widget;
        }
    }
    return area;
}

void BoardPicture::restoreChrome() {
    for (const QPointer<QWidget>& widget : m_hidden) {
        if (widget)
            widget->show();
    }
    m_hidden.clear();
}

void BoardPicture::report(PictureDestination destination,
                          const Result<BoardPictureSaved>& answer) {
    const WhiteBoardTexts& texts = m_sheet.texts();
    const bool toFile = destination == PictureDestination::File;
    if (!answer) {
        qCWarning(lcOverlay).noquote() << "Board picture failed:" << answer.error();
        m_notice.open(texts.text(toFile ? "picture.saveFailed" : "picture.copyFailed",
                                 {{"error", answer.error()}}),
                      kNoticeMs);
        return;
    }
    if (!toFile) {
        m_notice.open(texts.text("picture.copied"), kNoticeMs);
        return;
    }
    const QString full = answer.value().path.value_or(QString());
    const auto savedTo = [&texts](const QString& shown) {
        return texts.text("picture.saved", {{"path", shown}});
    };
    const QString shown = shortPath(full, QDir::homePath(), [this, &savedTo](const QString& p) {
        return m_notice.fits(savedTo(p));
    });
    m_notice.open(savedTo(shown), kNoticeMs);
}

} // namespace tovik
