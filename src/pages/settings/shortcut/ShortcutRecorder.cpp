#include "ShortcutRecorder.h"

#include "KeyCap.h"

#include "core/FixedTexts.h"
#include "core/QuotedText.h"
#include "pages/settings/Notifier.h"
#include "pages/shared/Catalogue.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace tovik {
namespace {

const QString kPlus = QStringLiteral("+");

const QColor kBorder(0xe0, 0xe0, 0xe0);
const QColor kIdle(0xff, 0xff, 0xff);
const QColor kRecordingBackground(0xe3, 0xf2, 0xfd);
const QColor kDisabledBackground(0xf5, 0xf5, 0xf5);
const QColor kGrey(0x66, 0x66, 0x66);

constexpr int kMinimumWidth = 160; // 10rem
constexpr int kPaddingX = 12;      // 0.75rem
constexpr int kPaddingY = 8;       // 0.5rem
constexpr int kGap = 8;
constexpr int kPlusGap = 4; // either side of a "+"
constexpr int kPlusPx = 14; // 0.875rem
constexpr int kClearSize = 24;
constexpr qreal kRadius = 4;
constexpr qreal kDisabledOpacity = 0.7;

// A small round button with a cross.
class ClearButton : public QAbstractButton {
public:
    explicit ClearButton(QWidget* parent) : QAbstractButton(parent) {
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(kClearSize, kClearSize);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (underMouse()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 0, 0, 20));
            painter.drawEllipse(QRectF(rect()));
        }
        // The cross fills the middle of a 16 px icon.
        const QPointF c = QRectF(rect()).center();
        const qreal arm = 4.5;
        painter.setPen(QPen(kGrey, 1.8, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(c + QPointF(-arm, -arm), c + QPointF(arm, arm));
        painter.drawLine(c + QPointF(-arm, arm), c + QPointF(arm, -arm));
    }
};

QFont plusFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(kPlusPx);
    return font;
}

} // namespace

ShortcutRecorder::ShortcutRecorder(Notifier& notifier, const Catalogue& catalogue,
                                   HostSystem system, QWidget* parent)
    : QWidget(parent), m_notifier(notifier), m_catalogue(catalogue),
      m_mac(system == SystemType::MacOS), m_keyboard(KeyboardPlatform::current(system)),
      m_recording(system), m_clear(new ClearButton(this)) {
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);

    m_clear->setObjectName(QStringLiteral("clear"));
    m_clear->setAccessibleName(QStringLiteral("clear"));
    m_clear->hide();
    connect(m_clear, &QAbstractButton::clicked, this, [this] { emit changed(QString()); });
    refresh();
}

void ShortcutRecorder::setValue(const QString& accelerator) {
    m_value = accelerator;
    refresh();
}

QStringList ShortcutRecorder::capTexts() const {
    return m_caps;
}

QAbstractButton* ShortcutRecorder::clearButton() const {
    return m_clear;
}

QSize ShortcutRecorder::contentSize() const {
    const QFontMetrics plus(plusFont(font()));
    int width = 0;
    int height = kClearSize;
    for (qsizetype i = 0; i < m_caps.size(); ++i) {
        if (i > 0)
            width += 2 * kPlusGap + plus.horizontalAdvance(kPlus);
        const QSize cap = KeyCap(m_caps[i], font()).size();
        width += cap.width();
        height = qMax(height, cap.height());
    }
    return {width, height};
}

QSize ShortcutRecorder::sizeHint() const {
    const QSize content = contentSize();
    // Room for the clear button is kept, so the box does not grow on hover.
    const int width = 2 * kPaddingX + content.width() + kGap + kClearSize;
    return {qMax(kMinimumWidth, width), content.height() + 2 * kPaddingY};
}

void ShortcutRecorder::startRecording() {
    m_recording.start();
    setFocus(Qt::MouseFocusReason);
    refresh();
}

void ShortcutRecorder::apply(const ShortcutRecording::Step& step) {
    if (!step.warning.isEmpty())
        m_notifier.notify(step.warning, Severity::Warning);
    if (step.needsModifier) {
        m_notifier.notify(
            m_catalogue.translate(QStringLiteral("drawing.messages.modifierRequired")),
            Severity::Warning);
    }
    refresh();
    if (step.recorded)
        emit changed(*step.recorded);
}

bool ShortcutRecorder::event(QEvent* event) {
    if (isRecording()) {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Keeps window shortcuts and mnemonics from taking the keys.
            event->accept();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // Handled here rather than in keyPressEvent so that Tab does not
            // move the focus and no key reaches anything else.
            const RecorderKey key = readKeyEvent(*static_cast<QKeyEvent*>(event), m_keyboard);
            event->accept();
            apply(event->type() == QEvent::KeyPress ? m_recording.press(key)
                                                    : m_recording.release(key));
            return true;
        }
        default:
            break;
        }
    }
    return QWidget::event(event);
}

bool ShortcutRecorder::focusNextPrevChild(bool next) {
    return isRecording() ? false : QWidget::focusNextPrevChild(next);
}

void ShortcutRecorder::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_clear->move(width() - kPaddingX - kClearSize, (height() - kClearSize) / 2);
}

void ShortcutRecorder::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!isRecording())
        startRecording();
}

void ShortcutRecorder::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    apply(m_recording.focusLost());
}

void ShortcutRecorder::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    m_hovered = true;
    refresh();
}

void ShortcutRecorder::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    m_hovered = false;
    refresh();
}

void ShortcutRecorder::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::EnabledChange)
        return;
    if (isEnabled()) {
        setGraphicsEffect(nullptr);
        setCursor(Qt::PointingHandCursor);
    } else {
        auto* dimmed = new QGraphicsOpacityEffect(this);
        dimmed->setOpacity(kDisabledOpacity);
        setGraphicsEffect(dimmed);
        setCursor(Qt::ForbiddenCursor);
        if (isRecording())
            apply(m_recording.focusLost());
    }
    refresh();
}

void ShortcutRecorder::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor background = !isEnabled()   ? kDisabledBackground
                              : isRecording() ? kRecordingBackground
                                              : kIdle;
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter.fillPath(box, background);
    painter.setPen(QPen(kBorder, 1));
    painter.drawPath(box);

    const QFont plus = plusFont(font());
    const QFontMetrics plusMetrics(plus);
    const int middle = height() / 2;
    int x = kPaddingX;
    for (qsizetype i = 0; i < m_caps.size(); ++i) {
        if (i > 0) {
            x += kPlusGap;
            const int plusWidth = plusMetrics.horizontalAdvance(kPlus);
            painter.setFont(plus);
            painter.setPen(kGrey);
            painter.drawText(QRect(x, 0, plusWidth, height()), Qt::AlignCenter, kPlus);
            x += plusWidth + kPlusGap;
        }
        const KeyCap cap(m_caps[i], font());
        const QSize size = cap.size();
        cap.paint(painter, QPoint(x, middle - size.height() / 2));
        x += size.width();
    }
}

void ShortcutRecorder::refresh() {
    QStringList parts;
    if (isRecording()) {
        parts = m_recording.pending().split(QLatin1Char('+'), Qt::SkipEmptyParts);
        if (parts.isEmpty())
            parts << fixed::kRecorderPressKeys;
    } else if (!m_value.isEmpty()) {
        // A value read from the settings file may be of any length.
        parts = quotedText(m_value).split(QLatin1Char('+'), Qt::SkipEmptyParts);
    } else {
        parts << fixed::kRecorderNotSet;
    }
    QStringList caps;
    for (const QString& part : parts)
        caps << keyCapText(part, m_mac);
    if (caps != m_caps) {
        m_caps = caps;
        updateGeometry();
    }

    m_clear->setVisible(isEnabled() && !isRecording() && !m_value.isEmpty() && m_hovered);
    update();
}

} // namespace tovik
