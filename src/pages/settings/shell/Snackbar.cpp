#include "Snackbar.h"

#include "core/Logging.h"
#include "pages/settings/controls/ConsoleStyle.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace tovik {

namespace {

constexpr int kMaxWidth = 480;

QColor severityColour(Severity severity) {
    switch (severity) {
    case Severity::Success:
        return consoleStyle::kSuccess;
    case Severity::Info:
        return consoleStyle::kInfo;
    case Severity::Warning:
        return consoleStyle::kWarning;
    case Severity::Error:
        return consoleStyle::kError;
    }
    return consoleStyle::kInfo;
}

} // namespace

QString severityName(Severity severity) {
    switch (severity) {
    case Severity::Success:
        return QStringLiteral("success");
    case Severity::Info:
        return QStringLiteral("info");
    case Severity::Warning:
        return QStringLiteral("warning");
    case Severity::Error:
        return QStringLiteral("error");
    }
    return QStringLiteral("info");
}

Snackbar::Snackbar(QWidget* page)
    : QWidget(page), m_page(page), m_text(new QLabel(this)), m_close(new QToolButton(this)) {
    setObjectName(QStringLiteral("snackbar"));
    setAttribute(Qt::WA_StyledBackground, false);
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setObjectName(QStringLiteral("snackbarMessage"));
    m_close->setObjectName(QStringLiteral("snackbarClose"));
    m_close->setText(QStringLiteral("✕"));
    m_close->setAccessibleName(QStringLiteral("Close"));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setFocusPolicy(Qt::NoFocus);
    m_close->setStyleSheet(QStringLiteral("QToolButton { color: white; border: none;"
                                          " padding: 2px; font-size: 14px; }"
                                          "QToolButton:hover { background: rgba(255,255,255,40);"
                                          " border-radius: 12px; }"));
    QPalette text = m_text->palette();
    text.setColor(QPalette::WindowText, Qt::white);
    m_text->setPalette(text);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 8, 8);
    row->setSpacing(12);
    row->addWidget(m_text, 1, Qt::AlignVCenter);
    row->addWidget(m_close, 0, Qt::AlignTop);

    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &Snackbar::close);
    connect(m_close, &QToolButton::clicked, this, &Snackbar::close);
    m_page->installEventFilter(this);
    hide();
}

Snackbar::~Snackbar() { qApp->removeEventFilter(this); }

void Snackbar::notify(const QString& message, Severity severity, int displayMs) {
    qCInfo(lcConsole).noquote() << QStringLiteral("Notice (%1):").arg(severityName(severity))
                                << message;
    m_message = message;
    m_severity = severity;
    m_displayMs = displayMs;
    m_text->setText(message);
    if (!m_open)
        qApp->installEventFilter(this);
    m_open = true;
    place();
    show();
    raise();
    update();
    m_timer.start(displayMs);
}

void Snackbar::close() {
    if (!m_open)
        return;
    m_open = false;
    m_timer.stop();
    qApp->removeEventFilter(this);
    hide();
}

void Snackbar::place() {
    const int width = std::min(kMaxWidth, std::max(160, m_page->width() - 2 * kMargin));
    const int preferred = std::min(width, sizeHint().width());
    resize(preferred, heightForWidth(preferred) > 0 ? heightForWidth(preferred)
                                                    : sizeHint().height());
    move(m_page->width() - kMargin - this->width(), kMargin);
}

bool Snackbar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_page && event->type() == QEvent::Resize && m_open)
        place();
    // A press anywhere else in the page closes the message.
    if (m_open && event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto* target = static_cast<QWidget*>(watched);
        const bool inPage = target == m_page || m_page->isAncestorOf(target);
        const QPointF global = static_cast<QMouseEvent*>(event)->globalPosition();
        const bool onMessage = rect().contains(mapFromGlobal(global.toPoint()));
        if (inPage && !onMessage)
            close();
    }
    return false;
}

void Snackbar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 0x30));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, 1, 0, 0), 4, 4);
    painter.setBrush(severityColour(m_severity));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -1), 4, 4);
}

} // namespace tovik
