#pragma once
// A button that shows a colour over a checkerboard and, when pressed, opens
// the colour picker below its left edge on that colour.
//
// It holds the colour as its colour text. Each movement in the open picker
// becomes the button's colour text (see colourText()) and is announced; the
// picker's closing is announced too.

#include "ColourPicker.h"
#include "ColourText.h"

#include <QAbstractButton>
#include <QPointer>

namespace tovik {

inline constexpr int kColourButtonWidthPx = 128; // 8rem
inline constexpr int kColourButtonHeightPx = 48; // 3rem
inline constexpr int kColourButtonBorderPx = 2;
inline constexpr int kColourButtonTilePx = 10;

class ColourButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ColourButton(QWidget* parent = nullptr);

    QString colourText() const { return m_text; }
    // From code: no signal.
    void setColourText(const QString& text);

    // The open picker, if any.
    ColourPicker* picker() const { return m_picker; }
    void openPicker();

signals:
    // A movement or entry in the picker, as the new colour text.
    void colourEdited(const QString& text);
    void pickerClosed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QPointer<ColourPicker> m_picker;
};

} // namespace tovik
