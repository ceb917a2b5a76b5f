/*
 * Keeps one colour in two forms, channels in m_colour and hue-based in m_hsv, and shows it in all
 * the controls of a pop-up. Area and hue movements go through moveTo(), which derives the
 * channels; fields and presets go through enter(), which derives the hue form; the opacity bar
 * sets both itself. These paths meet in deliver(), which refreshes the controls and then emits
 * colourChanged. Hiding the window emits closed().
 */
#include "ColourPicker.h"

#include "Checkerboard.h"
#include "ColourAreas.h"

#include "pages/settings/ControlGeometry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace tovik {

namespace {

constexpr int kPaddingPx = 10;
constexpr int kResultSwatchPx = 24;
constexpr int kPresetSwatchPx = 16;
constexpr int kPresetColumns = 8;
constexpr int kSwatchTilePx = 4;
// The fields fill the width of the area: Hex, then R, G, B and A.
constexpr int kFieldGapPx = 4;
constexpr int kChannelFieldPx = 32;
// Four channel fields with their gaps take 4 * (32 + 4) = 144 of the 200 pixels, which leaves 56
// for the hex field.
constexpr int kHexFieldPx = 200 - 4 * (kChannelFieldPx + kFieldGapPx);

// Out-of-range numbers are clamped, so 300 with a limit of 255 gives 255; empty text, "12.5" or
// letters give nothing.
std::optional<int> wholeNumber(const QString& text, int min, int max) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return std::clamp(value, min, max);
}

QColor qColour(const RgbaColour& colour) {
    QColor result(colour.red, colour.green, colour.blue);
    result.setAlphaF(float(colour.alpha));
    return result;
}

} // namespace

ColourSwatch::ColourSwatch(const RgbaColour& colour, int sizePx, QWidget* parent)
    : QAbstractButton(parent), m_colour(colour) {
    setFixedSize(sizePx, sizePx);
    // Without focus of its own, a clicked swatch does not pull the focus out of a field, which
    // would end the editing there.
    setFocusPolicy(Qt::NoFocus);
}

void ColourSwatch::setColour(const RgbaColour& colour) {
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintColourOverCheckerboard(painter, rect(), qColour(m_colour), kSwatchTilePx);
    painter.setPen(QColor(0, 0, 0, 40));
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so the
    // rectangle is shrunk to keep the right and bottom edges visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

const QStringList& ColourPicker::presetColours() {
    static const QStringList presets = {"#D0021B", "#F5A623", "#f8e61b", "#8B572A", "#7ED321",
                                        "#417505", "#BD10E0", "#9013FE", "#4A90E2", "#50E3C2",
                                        "#B8E986", "#000000", "#4A4A4A", "#9B9B9B", "#FFFFFF"};
    return presets;
}

ColourPicker::ColourPicker(const RgbaColour& initial, QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), m_colour(initial),
      m_hsv(toHsv(initial)), m_area(new SaturationValueArea(this)), m_hue(new HueBar(this)),
      m_alpha(new AlphaBar(this)), m_result(new ColourSwatch(initial, kResultSwatchPx, this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Like a modal pop-over: the click that closes it does nothing else.
    setAttribute(Qt::WA_NoMouseReplay);
    setObjectName("colourPicker");
    m_area->setObjectName("colourPicker.area");
    m_hue->setObjectName("colourPicker.hue");
    m_alpha->setObjectName("colourPicker.alpha");
    m_result->setObjectName("colourPicker.result");

    auto* bars = new QVBoxLayout;
    bars->setSpacing(4);
    bars->addWidget(m_hue);
    bars->addWidget(m_alpha);
    auto* barRow = new QHBoxLayout;
    barRow->setSpacing(4);
    barRow->addLayout(bars, 1);
    barRow->addWidget(m_result);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPaddingPx, kPaddingPx, kPaddingPx, kPaddingPx);
    layout->setSpacing(8);
    layout->addWidget(m_area);
    layout->addLayout(barRow);
    layout->addWidget(buildFields());
    layout->addWidget(buildPresets());
    // The window is held at the layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_area, &SaturationValueArea::moved, this, [this](double saturation, double value) {
        HsvColour hsv = m_hsv;
        hsv.saturation = saturation;
        hsv.value = value;
        moveTo(hsv);
    });
    connect(m_hue, &HueBar::moved, this, [this](double hue) {
        HsvColour hsv = m_hsv;
        hsv.hue = hue;
        moveTo(hsv);
    });
    // Only the opacity changes: the channels stay exactly as they were.
    connect(m_alpha, &AlphaBar::moved, this, [this](double alpha) {
        // Both forms are set by hand because moveTo() would recompute the channels from m_hsv, and
        // rounding could shift them.
        m_hsv.alpha = alpha;
        m_colour.alpha = alpha;
        deliver(nullptr);
    });
    // Fills the controls with the initial colour without a signal. It has to follow buildFields(),
    // since the field pointers are null until then.
    showColour(nullptr);
}

QLineEdit* ColourPicker::addField(QHBoxLayout* row, const QString& label, int widthPx) {
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    // The field and its caption start without a parent; they get one when their column joins the
    // row, which belongs to the fields widget.
    auto* field = new QLineEdit;
    field->setObjectName("colourPicker." + label);
    field->setAccessibleName(label);
    field->setAlignment(Qt::AlignCenter);
    field->setFixedWidth(widthPx);
    auto* caption = new QLabel(label);
    caption->setAlignment(Qt::AlignCenter);
    QFont small = caption->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    caption->setFont(small);
    column->addWidget(field);
    column->addWidget(caption);
    row->addLayout(column);

    // textEdited fires for typing but not for setText(), so the texts written by showColour() do
    // not come back as entries.
    connect(field, &QLineEdit::textEdited, this, [this, field] { entered(field); });
    // Leaving a field shows what it holds now, in the picker's own form.
    connect(field, &QLineEdit::editingFinished, this, [this] { showColour(nullptr); });
    return field;
}

QWidget* ColourPicker::buildFields() {
    auto* fields = new QWidget;
    auto* row = new QHBoxLayout(fields);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kFieldGapPx);
    m_hex = addField(row, "Hex", kHexFieldPx);
    m_red = addField(row, "R", kChannelFieldPx);
    m_green = addField(row, "G", kChannelFieldPx);
    m_blue = addField(row, "B", kChannelFieldPx);
    m_percent = addField(row, "A", kChannelFieldPx);
    return fields;
}

QWidget* ColourPicker::buildPresets() {
    auto* presets = new QWidget;
    auto* grid = new QGridLayout(presets);
    grid->setContentsMargins(0, 4, 0, 0);
    grid->setSpacing(10);
    const QStringList& colours = presetColours();
    for (int i = 0; i < colours.size(); ++i) {
        // The result is used unchecked, so each preset must be a text parseHexText() accepts.
        // Picking a preset also makes the colour opaque.
        const RgbaColour colour = *parseHexText(colours[i], 1);
        auto* swatch = new ColourSwatch(colour, kPresetSwatchPx, presets);
        swatch->setObjectName("colourPicker.preset." + colours[i]);
        swatch->setAccessibleName(colours[i]);
        swatch->setToolTip(colours[i]);
        swatch->setCursor(Qt::PointingHandCursor);
        connect(swatch, &QAbstractButton::clicked, this,
                [this, colour] { enter(colour, nullptr); });
        // Swatches fill rows of eight: index 10 lands in row 1, column 2.
        grid->addWidget(swatch, i / kPresetColumns, i % kPresetColumns);
    }
    return presets;
}

void ColourPicker::moveTo(const HsvColour& hsv) {
    // The hue form is kept as given rather than derived back from the channels, so a drag through
    // grey or black loses neither hue nor saturation.
    m_hsv = hsv;
    m_colour = toRgba(hsv);
    deliver(nullptr);
}

void ColourPicker::enter(const RgbaColour& colour, QWidget* source) {
    m_colour = colour;
    // The old m_hsv supplies the hue or saturation that the new channels cannot express.
    m_hsv = toHsv(colour, m_hsv);
    deliver(source);
}

void ColourPicker::deliver(QWidget* except) {
    // The controls are refreshed before the signal, so a slot finds the picker already showing the
    // new colour.
    showColour(except);
    emit colourChanged(m_colour);
}

// Text that names no colour is left as typed until the field is left.
void ColourPicker::entered(QLineEdit* field) {
    const QString text = field->text();
    // Starting from the current colour leaves the parts that this field does not edit unchanged.
    RgbaColour colour = m_colour;
    if (field == m_hex) {
        const std::optional<RgbaColour> hex = parseHexText(text, m_colour.alpha);
        if (!hex)
            return;
        colour = *hex;
    } else if (field == m_percent) {
        const std::optional<int> percent = wholeNumber(text, 0, 100);
        if (!percent)
            return;
        // A typed 47 becomes an opacity of 0.47.
        colour.alpha = *percent / 100.0;
    } else {
        const std::optional<int> channel = wholeNumber(text, 0, 255);
        if (!channel)
            return;
        (field == m_red ? colour.red : field == m_green ? colour.green : colour.blue) = *channel;
    }
    enter(colour, field);
}

void ColourPicker::showColour(QWidget* except) {
    m_area->setColour(m_hsv);
    m_hue->setColour(m_hsv);
    m_alpha->setColour(m_hsv);
    m_result->setColour(m_colour);
    // The field being typed in is skipped, or a half-typed entry would be rewritten under the
    // cursor: "ABC" in the hex field would turn into "AABBCC". Equal texts are not set again,
    // because setText() moves the cursor to the end.
    const auto show = [except](QLineEdit* field, const QString& text) {
        if (field != except && field->text() != text)
            field->setText(text);
    };
    show(m_hex, hexText(m_colour));
    show(m_red, QString::number(m_colour.red));
    show(m_green, QString::number(m_colour.green));
    show(m_blue, QString::number(m_colour.blue));
    show(m_percent, QString::number(qRound(m_colour.alpha * 100)));
}

void ColourPicker::popUp(QWidget* anchor) {
    // Fixes the size first, as the placement below depends on width() and height().
    adjustSize();
    QPoint position = anchor->mapToGlobal(QPoint(0, anchor->height()));
    if (const QScreen* screen = anchor->screen()) {
        const QRect available = screen->availableGeometry();
        // QRect::right() is the last pixel inside, hence the + 1: on a screen from 0 to 1919, a
        // picker 220 wide starts at 1700 at most. The inner max keeps the upper bound from falling
        // below the lower one, which std::clamp requires, when the picker is wider than the
        // screen.
        position.setX(std::clamp(position.x(), available.left(),
                                 std::max(available.left(), available.right() + 1 - width())));
        // When the picker would pass the bottom edge it goes above the anchor instead, but no
        // higher than the top of the available area.
        if (position.y() + height() > available.bottom() + 1)
            position.setY(std::max(available.top(), anchor->mapToGlobal(QPoint()).y() - height()));
    }
    move(position);
    show();
}

void ColourPicker::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ColourPicker::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    logControlGeometry(this);
}

void ColourPicker::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Every way of closing hides the window, so this is the one place that reports it; the flag
    // keeps a second hide from emitting again.
    if (!m_closed) {
        m_closed = true;
        emit closed();
    }
}

void ColourPicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(0, 0, 0, 50));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace tovik
