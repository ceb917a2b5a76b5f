#pragma once
// The pointer's highlight on one board: a transparent child that covers the
// page under the click effects and the echo bubble and never takes input.
//
// It is hidden, and paints nothing, while the highlight is off or the board
// is in drawing mode. A move of the pointer repaints only the highlight's
// old and new squares; the spotlight's veil is painted whole only when it
// appears or its look changes.

#include "HighlightGeometry.h"

#include <QWidget>

#include <optional>

namespace tovik {

class PointerHighlightLayer : public QWidget {
    Q_OBJECT
public:
    // Follows the page's size.
    explicit PointerHighlightLayer(QWidget* page);

    void setLook(const HighlightLook& look);
    // The pointer in this widget's coordinates; a point outside it means the
    // pointer is on another board.
    void setPointer(QPoint pagePos);
    // Drawing mode hides the highlight.
    void setSuppressed(bool suppressed);

    const HighlightLook& look() const { return m_look; }
    // The pointer, when it is on this board.
    std::optional<QPoint> pointer() const { return m_pointer; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showIfWanted();

    HighlightLook m_look;
    std::optional<QPoint> m_pointer;
    bool m_suppressed = false;
};

} // namespace tovik
