#include "Notice.h"

#include "NoticeLines.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tovik {
namespace {

constexpr int kMargin = 24;   // from the page's top and right edges
constexpr int kHeight = 52;     // one line
constexpr int kTextPadding = 12; // above and below the lines when there are two
constexpr int kTextLeft = 50;   // after the icon
constexpr int kTextRight = 44;  // before the close button
constexpr int kRadius = 4;

// An information alert: light blue, dark blue text and icon.
const QColor kBackground(229, 246, 253);
const QColor kForeground(1, 67, 97);
const QColor kIcon(2, 136, 209);

} // namespace

Notice::Notice(QWidget* page) : QWidget(page) {
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
    page->installEventFilter(this);
    m_zoomAnimation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_zoomAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_zoom = v.toDouble();
        update();
    });
    connect(&m_zoomAnimation, &QVariantAnimation::finished, this, [this] {
        if (!m_open)
            hide();
    });
    m_autoClose.setSingleShot(true);
    m_autoClose.setInterval(kAutoCloseMs);
    connect(&m_autoClose, &QTimer::timeout, this, &Notice::close);
    place();
}

void Notice::open(const QString& message, int autoCloseMs) {
    m_open = true;
    m_message = message;
    m_autoClose.setInterval(autoCloseMs);
    place();
    show();
    m_zoomAnimation.stop();
    m_zoomAnimation.setDuration(kEnterMs);
    m_zoomAnimation.setStartValue(m_zoom);
    m_zoomAnimation.setEndValue(1.0);
    m_zoomAnimation.start();
    m_autoClose.start();
}

void Notice::close() {
    if (!m_open)
        return;
    m_open = false;
    m_message.clear();
    m_autoClose.stop();
    m_zoomAnimation.stop();
    m_zoomAnimation.setDuration(kLeaveMs);
    m_zoomAnimation.setStartValue(m_zoom);
    m_zoomAnimation.setEndValue(0.0);
    m_zoomAnimation.start();
}

void Notice::pageClicked(QPointF press, QPointF release) {
    const QRectF box = geometry();
    if (m_open && !(box.contains(press) && box.contains(release)))
        close();
}

QFont Notice::messageFont() const {
    QFont f = font();
    f.setPixelSize(15);
    return f;
}

int Notice::widestTextPx() const {
    int widest = kMaxWidth;
    if (const QWidget* page = parentWidget())
        widest = std::min(widest, page->width() - 2 * kMargin);
    return std::max(kWidth, widest) - kTextLeft - kTextRight;
}

int Notice::widthFor(const QString& message) const {
    const int text = QFontMetrics(messageFont()).horizontalAdvance(message);
    return std::max(kWidth, kTextLeft + std::min(text, widestTextPx()) + kTextRight);
}

int Notice::textWidthPx() const { return width() - kTextLeft - kTextRight; }

bool Notice::fits(const QString& message) const {
    return noticeLines(message, messageFont(), widestTextPx(), kMaxLines + 1).size() <= kMaxLines;
}

QStringList Notice::lines() const {
    return noticeLines(m_message, messageFont(), textWidthPx(), kMaxLines);
}

void Notice::place() {
    if (QWidget* page = parentWidget()) {
        const int width = widthFor(m_message);
        const int lineCount =
            int(noticeLines(m_message, messageFont(), width - kTextLeft - kTextRight, kMaxLines)
                    .size());
        const int height = std::max(
            kHeight, lineCount * QFontMetrics(messageFont()).lineSpacing() + 2 * kTextPadding);
        setGeometry(page->width() - kMargin - width, kMargin, width, height);
    }
}

bool Notice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

QRect Notice::closeButtonRect() const { return QRect(width() - 40, (height() - 28) / 2, 28, 28); }

void Notice::mousePressEvent(QMouseEvent* event) {
    if (closeButtonRect().contains(event->position().toPoint()))
        close();
}

void Notice::paintEvent(QPaintEvent*) {
    if (m_zoom <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Zoom about the centre, as the alert grows out of its middle.
    p.translate(width() / 2.0, height() / 2.0);
    p.scale(m_zoom, m_zoom);
    p.translate(-width() / 2.0, -height() / 2.0);

    QPainterPath box;
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    p.fillPath(box, kBackground);

    // The "i" icon.
    const QRectF icon(16, (height() - 22) / 2.0, 22, 22);
    p.setPen(QPen(kIcon, 2));
    p.drawEllipse(icon.adjusted(1, 1, -1, -1));
    QFont font = p.font();
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.drawText(icon, Qt::AlignCenter, QStringLiteral("i"));

    const QFont text = messageFont();
    p.setFont(text);
    p.setPen(kForeground);
    const QRectF textBox(kTextLeft, 0, width() - kTextLeft - kTextRight, height());
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, lines().join(u'\n'));

    // The close button: a cross.
    const QRectF cross = QRectF(closeButtonRect()).adjusted(9, 9, -9, -9);
    p.setPen(QPen(kForeground, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(cross.topLeft(), cross.bottomRight());
    p.drawLine(cross.topRight(), cross.bottomLeft());
}

} // namespace tovik
