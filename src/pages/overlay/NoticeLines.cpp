#include "NoticeLines.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <QTextOption>

namespace tovik {

QStringList noticeLines(const QString& message, const QFont& font, int widthPx, int maxLines) {
    QStringList lines;
    if (message.isEmpty() || maxLines <= 0)
        return lines;
    QTextLayout layout(message, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(widthPx);
        if (lines.size() == maxLines - 1) {
            // The last line takes the rest, cut at its end.
            const QString rest = message.mid(line.textStart());
            lines << QFontMetrics(font).elidedText(rest, Qt::ElideRight, widthPx);
            break;
        }
        lines << message.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

} // namespace tovik
