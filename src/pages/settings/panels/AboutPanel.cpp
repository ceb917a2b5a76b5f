#include "AboutPanel.h"

#include "core/AppConfig.h"
#include "core/Logging.h"
#include "core/bus/HostBus.h"
#include "core/bus/ServiceMessages.h"
#include "pages/settings/ControlGeometry.h"
#include "pages/settings/Notifier.h"
#include "pages/settings/PanelContext.h"
#include "pages/settings/controls/ConsoleStyle.h"
#include "pages/shared/Catalogue.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovik {

namespace {

constexpr int kIconSize = 96;     // 6rem
constexpr int kColumnWidth = 448; // 28rem
constexpr int kButtonIcon = 18;

const QString kIconAsset = QStringLiteral(":/assets/tovik.png");

// A button symbol on a 24 × 24 grid, painted into a pixmap for the button's icon.
template <typename Paint> QIcon buttonIcon(const QColor& colour, Paint paint) {
    const qreal ratio = 2;
    QPixmap pixmap(QSize(kButtonIcon, kButtonIcon) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kButtonIcon / 24.0, kButtonIcon / 24.0);
    QPen pen(colour, 2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    paint(painter);
    return QIcon(pixmap);
}

// A square with an arrow leaving its top-right corner.
QIcon launchIcon(const QColor& colour) {
    return buttonIcon(colour, [](QPainter& p) {
        QPainterPath box;
        box.moveTo(11, 4);
        box.lineTo(5, 4);
        box.quadTo(4, 4, 4, 5);
        box.lineTo(4, 19);
        box.quadTo(4, 20, 5, 20);
        box.lineTo(19, 20);
        box.quadTo(20, 20, 20, 19);
        box.lineTo(20, 13);
        p.drawPath(box);
        p.drawLine(QPointF(11, 13), QPointF(20, 4));
        p.drawLine(QPointF(14, 4), QPointF(20, 4));
        p.drawLine(QPointF(20, 4), QPointF(20, 10));
    });
}

QIcon envelopeIcon(const QColor& colour) {
    return buttonIcon(colour, [](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 5.5, 18, 13), 1.5, 1.5);
        p.drawPolyline(QPolygonF({QPointF(3.5, 6.5), QPointF(12, 13), QPointF(20.5, 6.5)}));
    });
}

// The application's icon at the panel's pixel ratio; an empty square if the
// asset is missing.
void setUpIcon(QLabel& icon, qreal ratio) {
    icon.setObjectName(QStringLiteral("about.icon"));
    icon.setFixedSize(kIconSize, kIconSize);
    icon.setAlignment(Qt::AlignCenter);
    const QPixmap image(kIconAsset);
    if (image.isNull())
        return;
    QPixmap scaled = image.scaled(QSize(kIconSize, kIconSize) * ratio, Qt::KeepAspectRatio,
                                  Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    icon.setPixmap(scaled);
}

// The name as a large bold heading, the version line under it in grey.
void setUpTitles(QLabel& name, QLabel& version) {
    name.setObjectName(QStringLiteral("about.name"));
    name.setAlignment(Qt::AlignCenter);
    name.setTextFormat(Qt::PlainText);
    QFont heading = name.font();
    heading.setPixelSize(34);
    heading.setWeight(QFont::Bold);
    name.setFont(heading);

    version.setObjectName(QStringLiteral("about.version"));
    version.setAlignment(Qt::AlignCenter);
    version.setTextFormat(Qt::PlainText);
    QPalette secondary = version.palette();
    secondary.setColor(QPalette::WindowText, consoleStyle::kSecondaryText);
    version.setPalette(secondary);
}

} // namespace

AboutPanel::AboutPanel(PanelContext& ctx, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_icon(new QLabel), m_name(new QLabel), m_version(new QLabel) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    setUpIcon(*m_icon, devicePixelRatioF());
    setUpTitles(*m_name, *m_version);

    const QString primary = consoleStyle::kPrimary.name();
    QPushButton* website = linkButton(
        QStringLiteral("about.visitWebsite"), launchIcon(Qt::white),
        QStringLiteral(
            "QPushButton { background: %1; color: white; border: none; border-radius: 8px;"
            " padding: 8px 16px; font-weight: 500; }"
            "QPushButton:hover { background: #1565c0; }"
            "QPushButton:pressed { background: #0d47a1; }")
            .arg(primary),
        config::kWebsite);
    QPushButton* contact = linkButton(
        QStringLiteral("about.contactUs"), envelopeIcon(consoleStyle::kPrimary),
        QStringLiteral("QPushButton { background: transparent; color: %1;"
                       " border: 1px solid rgba(25,118,210,128);"
                       " border-radius: 8px; padding: 7px 15px; font-weight: 500; }"
                       "QPushButton:hover { background: rgba(25,118,210,10); border-color: %1; }")
            .arg(primary),
        QStringLiteral("mailto:") + config::kFeedbackEmail);
    arrange(website, contact);

    showName(kUnknown);
    showVersion(kUnknown);
    askHost();
    logControlGeometry(this);
}

// A button named after its text's key that opens an address when clicked.
QPushButton* AboutPanel::linkButton(const QString& key, const QIcon& icon,
                                    const QString& styleSheet, const QString& address) {
    auto* button = new QPushButton(icon, m_ctx.catalogue.translate(key));
    button->setObjectName(key);
    button->setAccessibleName(key);
    button->setIconSize(QSize(kButtonIcon, kButtonIcon));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(styleSheet);
    connect(button, &QPushButton::clicked, this, [this, address] { open(address); });
    return button;
}

// One column of icon, titles and buttons, centred both ways in the panel.
void AboutPanel::arrange(QPushButton* website, QPushButton* contact) {
    auto* column = new QWidget(this);
    column->setMaximumWidth(kColumnWidth);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* parts = new QVBoxLayout(column);
    parts->setContentsMargins(0, 0, 0, 0);
    parts->setSpacing(24);
    parts->addWidget(m_icon, 0, Qt::AlignHCenter);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(m_name);
    titles->addWidget(m_version);
    parts->addLayout(titles);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(website);
    buttons->addWidget(contact);
    parts->addLayout(buttons);

    auto* centre = new QVBoxLayout(this);
    centre->setContentsMargins(0, 0, 0, 0);
    // The column takes the width it may have, up to its maximum, centred.
    auto* across = new QHBoxLayout;
    across->addStretch(1);
    across->addWidget(column, 1000);
    across->addStretch(1);
    centre->addStretch(1);
    centre->addLayout(across);
    centre->addStretch(1);
}

QString AboutPanel::name() const { return m_name->text(); }
QString AboutPanel::versionLine() const { return m_version->text(); }

void AboutPanel::showName(const QString& name) {
    m_name->setText(name);
    m_icon->setAccessibleName(name);
}

void AboutPanel::showVersion(const QString& version) {
    m_version->setText(m_ctx.catalogue.translate(QStringLiteral("about.version"),
                                                 {{QStringLiteral("version"), version}}));
}

// Both questions go out at once; an answer that never comes, or comes after
// the panel is gone, leaves "..." in place.
void AboutPanel::askHost() {
    const QPointer<AboutPanel> self(this);
    m_ctx.bus.invoke(commands::appName, [self](Result<QString> answer) {
        const QString name = answer.valueOr(QString());
        if (self && !name.isEmpty())
            self->showName(name);
    });
    m_ctx.bus.invoke(commands::appVersion, [self](Result<QString> answer) {
        const QString version = answer.valueOr(QString());
        if (self && !version.isEmpty())
            self->showVersion(version);
    });
}

// With no browser or mail program the opener's error is all the user gets.
void AboutPanel::open(const QString& address) {
    Notifier& notifier = m_ctx.notifier;
    const Catalogue& catalogue = m_ctx.catalogue;
    m_ctx.bus.invoke(commands::shellOpen, OpenRequest{address},
                     [&notifier, &catalogue](Result<Nothing> answer) {
                         if (answer)
                             return;
                         qCWarning(lcConsole).noquote() << "Opening failed:" << answer.error();
                         notifier.notify(
                             catalogue.translate(QStringLiteral("about.messages.openFailed"),
                                                 {{QStringLiteral("error"), answer.error()}}),
                             Severity::Error);
                     });
}

} // namespace tovik
