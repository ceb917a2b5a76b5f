#include "PermissionSection.h"

#include "core/Logging.h"
#include "core/bus/HostBus.h"
#include "pages/settings/Notifier.h"
#include "pages/settings/PanelContext.h"
#include "pages/settings/controls/ConsoleStyle.h"
#include "pages/settings/controls/SettingRow.h"
#include "pages/settings/controls/SettingsCard.h"
#include "pages/shared/Catalogue.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovik {
namespace {

struct PermissionKind {
    const char* labelKey;
    const Command<NoArgs, bool>& checkCommand;
    const Command<NoArgs, Nothing>& requestCommand;
    const char* grantMessageKey; // shown once the system has been asked
    const char* requestFailedLog;
};

const std::array<PermissionKind, 3> kPermissions{{
    {"general.accessibilityPermission", commands::checkAccessibilityPermission,
     commands::requestAccessibilityPermission, "general.messages.grantAccessibilityPermission",
     "请求辅助功能权限失败:"},
    {"general.inputMonitoringPermission", commands::checkInputMonitoringPermission,
     commands::requestInputMonitoringPermission, "general.messages.grantInputMonitoringPermission",
     "请求输入监控权限失败:"},
    {"general.screenRecordingPermission", commands::checkScreenRecordingPermission,
     commands::requestScreenRecordingPermission,
     "general.messages.grantScreenRecordingPermission", "请求屏幕录制权限失败:"},
}};

constexpr int kSpaceBelow = 24;

// A small outlined button in the given colour.
QString outlinedStyle(const QColor& colour) {
    QColor border = colour;
    border.setAlphaF(0.5);
    QColor hover = colour;
    hover.setAlphaF(0.04);
    const auto rgba = [](const QColor& c) {
        return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
    };
    return QStringLiteral("QPushButton { color: %1; border: 1px solid %2; border-radius: 4px;"
                          " padding: 3px 9px; background: transparent; font-size: 13px; }"
                          "QPushButton:hover { border-color: %1; background: %3; }")
        .arg(colour.name(), rgba(border), rgba(hover));
}

// A check mark in a filled circle.
QIcon checkCircleIcon() {
    constexpr int kSize = 36; // drawn large, shown at 18 px
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(consoleStyle::kSuccess);
    painter.drawEllipse(QRectF(2, 2, kSize - 4, kSize - 4));
    QPainterPath tick;
    tick.moveTo(10.5, 18.5);
    tick.lineTo(15.5, 23.5);
    tick.lineTo(25.5, 13);
    painter.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
    return QIcon(pixmap);
}

} // namespace

PermissionSection::PermissionSection(PanelContext& ctx, QWidget* parent)
    : QWidget(parent), m_ctx(ctx) {
    auto* card = new SettingsCard(this);
    for (std::size_t i = 0; i < kPermissions.size(); ++i) {
        const PermissionKind& kind = kPermissions[i];
        auto* button = new QPushButton;
        button->setObjectName(QLatin1String(kind.labelKey));
        button->setAccessibleName(QLatin1String(kind.labelKey));
        button->setCursor(Qt::PointingHandCursor);
        button->setIconSize(QSize(18, 18));
        m_buttons[i] = button;
        showGranted(Permission(i), false);
        connect(button, &QPushButton::clicked, this, [this, i] { request(Permission(i)); });
        card->addRow(new SettingRow(ctx.catalogue.translate(QLatin1String(kind.labelKey)), button));
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, kSpaceBelow);
    column->addWidget(
        makePanelHeading(ctx.catalogue.translate(QStringLiteral("general.permissionTitle")), this));
    column->addWidget(card);
}

void PermissionSection::runChecks() {
    check(0);
}

void PermissionSection::check(int index) {
    if (index >= int(kPermissions.size()))
        return;
    QPointer<PermissionSection> self(this);
    m_ctx.bus.invoke(kPermissions[index].checkCommand,
                     [self, index](Result<bool> answer) {
                         if (!answer) {
                             qCWarning(lcConsole).noquote() << "检查权限失败:" << answer.error();
                             return;
                         }
                         if (!self)
                             return;
                         self->showGranted(Permission(index), answer.value());
                         self->check(index + 1);
                     });
}

void PermissionSection::request(Permission permission) {
    const PermissionKind& kind = kPermissions[permission];
    Notifier& notifier = m_ctx.notifier;
    const Catalogue& catalogue = m_ctx.catalogue;
    m_ctx.bus.invoke(kind.requestCommand,
                     [&notifier, &catalogue, kind](Result<Nothing> answer) {
                         if (answer) {
                             notifier.notify(catalogue.translate(QLatin1String(kind.grantMessageKey)),
                                             Severity::Info);
                             return;
                         }
                         qCWarning(lcConsole).noquote() << kind.requestFailedLog << answer.error();
                         notifier.notify(catalogue.translate(
                                             QStringLiteral("general.messages.requestPermissionFailed")),
                                         Severity::Error);
                     });
}

void PermissionSection::showGranted(Permission permission, bool granted) {
    m_granted[permission] = granted;
    QPushButton* button = m_buttons[permission];
    button->setText(m_ctx.catalogue.translate(granted ? QStringLiteral("general.authorized")
                                                      : QStringLiteral("general.requestPermission")));
    button->setIcon(granted ? checkCircleIcon() : QIcon());
    button->setStyleSheet(outlinedStyle(granted ? consoleStyle::kSuccess : consoleStyle::kPrimary));
}

} // namespace tovik
