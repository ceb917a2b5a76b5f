#include "SheetText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace tovik {

namespace {

QPointF origin(const SheetItem& item) {
    return item.points.isEmpty() ? QPointF() : item.points.front();
}

// Where the line of this index sits: its baseline's left end.
QPointF baseline(const SheetItem& item, const QFontMetricsF& metrics, qsizetype line) {
    return origin(item) + QPointF(0, metrics.ascent() + metrics.lineSpacing() * qreal(line));
}

} // namespace

QFont sheetTextFont(qreal pixelSize) {
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    font.setWeight(QFont::DemiBold);
    // Unhinted, a line is as long on a 2x monitor as its metrics say on any other.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QStringList textLines(const QString& text) {
    return text.split(u'\n');
}

QPointF textOrigin(QPointF click, qreal pixelSize) {
    const QFontMetricsF metrics(sheetTextFont(pixelSize));
    return click - QPointF(0, metrics.height() / 2.0);
}

QRectF textBox(const SheetItem& item) {
    const QFontMetricsF metrics(sheetTextFont(item.width));
    const QStringList lines = textLines(item.text);
    qreal widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const qreal height = metrics.lineSpacing() * qreal(lines.size() - 1) + metrics.height();
    return QRectF(origin(item), QSizeF(widest, height));
}

QRectF textInk(const SheetItem& item) {
    const QFontMetricsF metrics(sheetTextFont(item.width));
    const QStringList lines = textLines(item.text);
    QRectF ink = textBox(item);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].isEmpty())
            ink |= metrics.boundingRect(lines[i]).translated(baseline(item, metrics, i));
    }
    return ink.adjusted(-2, -2, 2, 2);
}

QRectF caretRect(const SheetItem& item, const QString& composing) {
    const QFontMetricsF metrics(sheetTextFont(item.width));
    const QStringList lines = textLines(item.text);
    const qsizetype last = lines.size() - 1;
    const QPointF start = baseline(item, metrics, last) - QPointF(0, metrics.ascent());
    const qreal x = metrics.horizontalAdvance(lines[last] + composing);
    const qreal width = std::max(2.0, item.width / 14.0);
    return QRectF(start + QPointF(x, 0), QSizeF(width, metrics.height()));
}

void paintText(QPainter& painter, const SheetItem& item) {
    const QFont font = sheetTextFont(item.width);
    const QFontMetricsF metrics(font);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(item.colour));
    const QStringList lines = textLines(item.text);
    for (qsizetype i = 0; i < lines.size(); ++i)
        painter.drawText(baseline(item, metrics, i), lines[i]);
    painter.restore();
}

void paintComposing(QPainter& painter, const SheetItem& item, const QString& composing) {
    if (composing.isEmpty())
        return;
    QFont font = sheetTextFont(item.width);
    font.setUnderline(true);
    const QFontMetricsF metrics(font);
    const QStringList lines = textLines(item.text);
    const qsizetype last = lines.size() - 1;
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(item.colour));
    painter.drawText(baseline(item, metrics, last) +
                         QPointF(metrics.horizontalAdvance(lines[last]), 0),
                     composing);
    painter.restore();
}

} // namespace tovik
