#include "GeneralPanel.h"

#include "LanguageSelector.h"
#include "PermissionSection.h"
#include "WaylandNotice.h"

#include "core/Logging.h"
#include "core/bus/HostBus.h"
#include "pages/settings/ControlGeometry.h"
#include "pages/settings/Notifier.h"
#include "pages/settings/PanelContext.h"
#include "pages/settings/PlatformInfo.h"
#include "pages/settings/controls/SettingRow.h"
#include "pages/settings/controls/SettingsCard.h"
#include "pages/settings/controls/ToggleSwitch.h"
#include "pages/shared/Catalogue.h"
#include "pages/shared/SettingsModel.h"

#include <QLabel>
#include <QPointer>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tovik {

GeneralPanel::GeneralPanel(PanelContext& ctx, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_permissions(new PermissionSection(ctx, this)),
      m_autoStart(new ToggleSwitch) {
    const Catalogue& catalogue = ctx.catalogue;
    // Built everywhere, shown only where the permissions exist.
    m_permissions->setVisible(ctx.platform.isMac());

    auto* language = new LanguageSelector(catalogue.language());
    language->setObjectName(QStringLiteral("general.language"));
    language->setAccessibleName(QStringLiteral("general.language"));
    m_autoStart->setObjectName(QStringLiteral("general.autoStart"));
    m_autoStart->setAccessibleName(QStringLiteral("general.autoStart"));

    auto* card = new SettingsCard(this);
    card->addRow(new SettingRow(catalogue.translate(QStringLiteral("general.language")), language));
    card->addRow(new SettingRow(catalogue.translate(QStringLiteral("general.autoStart")), m_autoStart));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_permissions);
    column->addWidget(makePanelHeading(catalogue.translate(QStringLiteral("general.title")), this));
    column->addWidget(card);
    if (ctx.platform.isWaylandSession())
        column->addWidget(new WaylandNotice(catalogue, this));
    column->addStretch(1);

    connect(language, &LanguageSelector::languageChosen, this, &GeneralPanel::chooseLanguage);
    connect(m_autoStart, &ToggleSwitch::toggled, this, &GeneralPanel::setStartAtLogin);
    readStartAtLogin();
}

void GeneralPanel::readStartAtLogin() {
    QPointer<GeneralPanel> self(this);
    m_ctx.bus.invoke(commands::autostartIsEnabled,
                     [self](Result<bool> answer) {
                         // A failed query leaves the switch off and checks nothing.
                         if (!self || !answer)
                             return;
                         {
                             const QSignalBlocker quiet(self->m_autoStart);
                             self->m_autoStart->setChecked(answer.value());
                         }
                         if (self->m_ctx.platform.isMac())
                             self->m_permissions->runChecks();
                     });
}

void GeneralPanel::setStartAtLogin(bool on) {
    QPointer<GeneralPanel> self(this);
    Notifier& notifier = m_ctx.notifier;
    const Catalogue& catalogue = m_ctx.catalogue;
    m_ctx.bus.invoke(
        on ? commands::autostartEnable : commands::autostartDisable,
        [self, on, &notifier, &catalogue](Result<Nothing> answer) {
            if (answer) {
                notifier.notify(catalogue.translate(on ? QStringLiteral("general.messages.autoStartEnabled")
                                                       : QStringLiteral("general.messages.autoStartDisabled")),
                                Severity::Success);
                return;
            }
            qCWarning(lcConsole).noquote() << "设置开机自启动失败:" << answer.error();
            notifier.notify(catalogue.translate(QStringLiteral("general.messages.autoStartFailed")),
                            Severity::Error);
            if (self) {
                const QSignalBlocker quiet(self->m_autoStart);
                self->m_autoStart->setChecked(!on);
            }
        });
}

void GeneralPanel::chooseLanguage(const QString& code) {
    Catalogue& catalogue = m_ctx.catalogue;
    SettingsModel& settings = m_ctx.settings;
    if (code == catalogue.language())
        return;
    catalogue.setLanguage(code);
    // The page now rebuilds its panels: this one may be on its way out, so
    // only the locals above are used from here on. Storing reports nothing
    // either way, by design: the page stays in the new language when it fails.
    qCDebug(lcConsole).noquote() << "Language chosen:" << code;
    (void)settings.setLanguage(code);
}

// Where the controls are, for scripts that drive the window.
void GeneralPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    logControlGeometry(this);
}

} // namespace tovik
