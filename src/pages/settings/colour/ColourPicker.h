#pragma once
// The colour picker pop-over: a saturation and brightness area, hue and
// opacity bars with a swatch of the result, a hex field, R, G, B and A fields
// (A in percent) and fifteen preset swatches.
//
// It reports the colour on every movement and entry, and its closing, which a
// click outside it (it is a pop-up window) or Escape brings about. It deletes
// itself once closed.

#include "ColourModel.h"

#include <QAbstractButton>
#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class QLineEdit;

namespace tovik {

class AlphaBar;
class HueBar;
class SaturationValueArea;

// A square of one colour over the checkerboard; the result swatch and, as a
// button, each preset.
class ColourSwatch : public QAbstractButton {
    Q_OBJECT
public:
    ColourSwatch(const RgbaColour& colour, int sizePx, QWidget* parent = nullptr);
    void setColour(const RgbaColour& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RgbaColour m_colour;
};

class ColourPicker : public QWidget {
    Q_OBJECT
public:
    explicit ColourPicker(const RgbaColour& initial, QWidget* parent = nullptr);

    // The preset swatches, in the order shown.
    static const QStringList& presetColours();

    RgbaColour colour() const { return m_colour; }

    // Shows the picker below the left edge of `anchor`, moved up or left where
    // it would leave the anchor's screen.
    void popUp(QWidget* anchor);

signals:
    void colourChanged(const tovik::RgbaColour& colour);
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildFields();
    QWidget* buildPresets();
    QLineEdit* addField(QHBoxLayout* row, const QString& label, int widthPx);

    // A movement of the area or the bars.
    void moveTo(const HsvColour& hsv);
    // An entry in a field or a preset; `source` keeps the text being typed.
    void enter(const RgbaColour& colour, QWidget* source);
    void entered(QLineEdit* field);
    void deliver(QWidget* except);
    void showColour(QWidget* except);

    RgbaColour m_colour;
    HsvColour m_hsv;
    bool m_closed = false;

    SaturationValueArea* m_area;
    HueBar* m_hue;
    AlphaBar* m_alpha;
    ColourSwatch* m_result;
    QLineEdit* m_hex = nullptr;
    QLineEdit* m_red = nullptr;
    QLineEdit* m_green = nullptr;
    QLineEdit* m_blue = nullptr;
    QLineEdit* m_percent = nullptr;
};

} // namespace tovik
