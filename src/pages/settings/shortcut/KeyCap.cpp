#include "KeyCap.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace tovik {
namespace {

struct CapLabel {
    const char* part;
    const char16_t* text;
    bool macOnly;
};

constexpr std::array kCapLabels = std::to_array<CapLabel>({
    {"ArrowUp", u"↑ up", false},
    {"ArrowDown", u"↓ down", false},
    {"ArrowLeft", u"← left", false},
    {"ArrowRight", u"→ right", false},
    {"Command", u"⌘", false},
    {"Ctrl", u"⌃", true},
    {"Alt", u"⌥", true},
    {"Shift", u"⇧", true},
});

constexpr int kPaddingX = 6;
constexpr int kPaddingY = 2;
constexpr int kBottomEdge = 2; // the cap's raised lower edge
constexpr qreal kRadius = 4;
constexpr int kTextPx = 13;

const QColor kFace(0xfa, 0xfa, 0xfa);
const QColor kBorder(0xd0, 0xd0, 0xd0);
const QColor kEdge(0xbd, 0xbd, 0xbd);
const QColor kText(0x33, 0x33, 0x33);

} // namespace

QString keyCapText(const QString& part, bool mac) {
    for (const CapLabel& label : kCapLabels) {
        if (part == QLatin1String(label.part) && (mac || !label.macOnly))
            return QString::fromUtf16(label.text);
    }
    return part.size() == 1 ? part.toUpper() : part;
}

KeyCap::KeyCap(QString text, const QFont& base) : m_text(std::move(text)), m_font(base) {
    m_font.setPixelSize(kTextPx);
    m_font.setWeight(QFont::Medium);
}

QSize KeyCap::size() const {
    const QFontMetrics metrics(m_font);
    const int width = metrics.horizontalAdvance(m_text) + 2 * kPaddingX + 2;
    const int height = metrics.height() + 2 * kPaddingY + kBottomEdge + 2;
    return {qMax(width, height), height};
}

void KeyCap::paint(QPainter& painter, QPoint topLeft) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = QRectF(QRect(topLeft, size())).adjusted(0.5, 0.5, -0.5, -0.5);

    // The edge shows below the face as the cap's thickness.
    QPainterPath edge;
    edge.addRoundedRect(outer, kRadius, kRadius);
    painter.fillPath(edge, kEdge);

    const QRectF face = outer.adjusted(0, 0, 0, -kBottomEdge);
    QPainterPath facePath;
    facePath.addRoundedRect(face, kRadius, kRadius);
    painter.fillPath(facePath, kFace);
    painter.setPen(QPen(kBorder, 1));
    painter.drawPath(facePath);

    painter.setPen(kText);
    painter.setFont(m_font);
    painter.drawText(face, Qt::AlignCenter, m_text);
    painter.restore();
}

} // namespace tovik
