/*
 * Paints a stored colour text as a swatch and keeps it in step with a pop-over picker. A click
 * opens the picker on the parsed text; each colour it reports is turned back into text, stored,
 * repainted and announced.
 */
#include "ColourButton.h"

#include "Checkerboard.h"
#include "ColourPicker.h"

#include <QPainter>

namespace tovik {

ColourButton::ColourButton(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(kColourButtonWidthPx, kColourButtonHeightPx);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, &ColourButton::openPicker);
}

void ColourButton::setColourText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void ColourButton::openPicker() {
    // A closed picker is on its way out.
    if (m_picker && m_picker->isVisible())
        return;
    // The picker deletes itself on closing, and the QPointer then reads as null, so the check
    // above never touches a deleted picker.
    m_picker = new ColourPicker(parseColourText(m_text), this);
    m_picker->setObjectName(objectName() + ".picker");
    connect(m_picker, &ColourPicker::colourChanged, this, [this](const RgbaColour& colour) {
        // The text is stored before the signal, so a slot that calls colourText() already gets the
        // new colour.
        setColourText(tovik::colourText(colour));
        emit colourEdited(m_text);
    });
    connect(m_picker, &ColourPicker::closed, this, &ColourButton::pickerClosed);
    m_picker->popUp(this);
}

void ColourButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const RgbaColour colour = parseColourText(m_text);
    QColor shown(colour.red, colour.green, colour.blue);
    shown.setAlphaF(float(colour.alpha));
    const QRectF inside = QRectF(rect()).adjusted(kColourButtonBorderPx, kColourButtonBorderPx,
                                                  -kColourButtonBorderPx, -kColourButtonBorderPx);
    // The border is what the inside leaves of a #ccc fill.
    painter.fillRect(rect(), kCheckerColour);
    paintColourOverCheckerboard(painter, inside, shown, kColourButtonTilePx);
}

} // namespace tovik
