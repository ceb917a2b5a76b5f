#include "DrawingPanel.h"

#include "core/Logging.h"
#include "core/QuotedText.h"
#include "pages/settings/ControlGeometry.h"
#include "pages/settings/Notifier.h"
#include "pages/settings/PanelContext.h"
#include "pages/settings/PlatformInfo.h"
#include "pages/settings/controls/SettingRow.h"
#include "pages/settings/controls/SettingsCard.h"
#include "pages/settings/panels/BreakTimerRows.h"
#include "pages/settings/panels/ZoomRows.h"
#include "pages/settings/shortcut/ShortcutRecorder.h"
#include "pages/shared/Catalogue.h"
#include "pages/shared/Settings.h"
#include "pages/shared/SettingsModel.h"

#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tovik {
namespace {

// The shortcuts the drawing sheet handles itself.
const QString kClearAnnotation = QStringLiteral("Alt+Q");
const QString kShortcutHelp = QStringLiteral("Shift+/");

// Long enough to be read in a window that has only just opened.
constexpr int kFallbackNoticeMs = 10000;

// A failure as the message shows it: an error object with its message.
QString errorText(const QString& message) {
    return QStringLiteral("Error: ") + message;
}

} // namespace

void notifyShortcutFallback(Notifier& notifier, const Catalogue& catalogue,
                            ShortcutManager::Fallback fallback, const QString& stored) {
    using Fallback = ShortcutManager::Fallback;
    if (fallback == Fallback::NotTried)
        return;
    const bool inForce = fallback == Fallback::InForce;
    const QString key = inForce ? QStringLiteral("drawing.messages.shortcutReplaced")
                                : QStringLiteral("drawing.messages.noShortcut");
    notifier.notify(catalogue.translate(key, {{QStringLiteral("shortcut"), quotedText(stored)}}),
                    inForce ? Severity::Warning : Severity::Error, kFallbackNoticeMs);
}

DrawingPanel::DrawingPanel(PanelContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx) {
    const Catalogue& catalogue = ctx.catalogue;
    const HostSystem system = ctx.platform.system();

    auto recorderRow = [&](const char* labelKey, ShortcutRecorder* recorder) {
        recorder->setObjectName(QLatin1String(labelKey));
        recorder->setAccessibleName(QLatin1String(labelKey));
        return new SettingRow(catalogue.translate(QLatin1String(labelKey)), recorder);
    };

    m_toggle = new ShortcutRecorder(ctx.notifier, catalogue, system);
    auto* clearAnnotation = new ShortcutRecorder(ctx.notifier, catalogue, system);
    clearAnnotation->setValue(kClearAnnotation);
    clearAnnotation->setEnabled(false);
    auto* shortcutHelp = new ShortcutRecorder(ctx.notifier, catalogue, system);
    shortcutHelp->setValue(kShortcutHelp);
    shortcutHelp->setEnabled(false);

    auto* card = new SettingsCard(this);
    card->addRow(recorderRow("drawing.toggleMode", m_toggle));
    card->addRow(recorderRow("drawing.clearAnnotation", clearAnnotation));
    card->addRow(recorderRow("drawing.shortcutHelp", shortcutHelp));
    m_zoom = new ZoomRows(ctx, this);
    if (QWidget* zoomShortcut = m_zoom->shortcutRow())
        card->addRow(zoomShortcut);
    card->addRow(m_zoom->factorRow());
    m_timer = new BreakTimerRows(ctx, this);
    if (QWidget* timerShortcut = m_timer->shortcutRow())
        card->addRow(timerShortcut);
    card->addRow(m_timer->minutesRow());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(makePanelHeading(catalogue.translate(QStringLiteral("drawing.title")), this));
    column->addWidget(card);
    column->addStretch(1);

    connect(m_toggle, &ShortcutRecorder::changed, this, &DrawingPanel::saveShortcut);
    load();
    // Another page or copy may store the shortcut while the panel is open.
    connect(&m_ctx.settings, &SettingsModel::drawingChanged, this, &DrawingPanel::load);
}

void DrawingPanel::load() {
    const Result<DrawingSettings> drawing = m_ctx.settings.section<DrawingSettings>();
    if (!drawing) {
        qCWarning(lcConsole).noquote() << "加载绘图设置失败:" << drawing.error();
        m_ctx.notifier.notify(m_ctx.catalogue.translate(QStringLiteral("drawing.messages.loadFailed")),
                              Severity::Error);
        return;
    }
    m_toggle->setValue(drawing.value().toggleShortcut);
    m_zoom->showSettings(drawing.value());
    m_timer->showSettings(drawing.value());
}

void DrawingPanel::saveShortcut(const QString& accelerator) {
    m_toggle->setValue(accelerator);
    const Status saved = m_ctx.settings.update(
        SectionChange<DrawingSettings>().set(&DrawingSettings::toggleShortcut, accelerator));
    if (saved) {
        m_ctx.notifier.notify(m_ctx.catalogue.translate(QStringLiteral("drawing.messages.shortcutUpdated"),
                                                        {{QStringLiteral("shortcut"), accelerator}}),
                              Severity::Success);
        return;
    }
    qCWarning(lcConsole).noquote() << "保存设置失败:" << saved.error();
    m_ctx.notifier.notify(m_ctx.catalogue.translate(QStringLiteral("drawing.messages.saveFailed"),
                                                    {{QStringLiteral("error"), errorText(saved.error())}}),
                          Severity::Error);
}

// Where the controls are, for scripts that drive the window.
void DrawingPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    logControlGeometry(this);
}

} // namespace tovik
