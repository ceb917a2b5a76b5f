#include "ZoomRows.h"

#include "pages/settings/PlatformInfo.h"
#include "pages/settings/ActionShortcut.h"
#include "pages/settings/panels/ActionShortcutRefusal.h"
#include "pages/settings/controls/NumberField.h"
#include "pages/settings/controls/SettingRow.h"
#include "pages/settings/controls/ValueSlider.h"
#include "pages/settings/panels/ShortcutSave.h"

#include <QHBoxLayout>

namespace tovik {
namespace {

constexpr int kSliderWidth = 150; // as the Mouse panel's
constexpr NumberRange kRange = DrawingSettings::Ranges::zoomFactor;

template <class T> QString qualified(T DrawingSettings::*field) {
    return QStringLiteral("drawing.") + QLatin1String(DrawingSettings::keyOf(field));
}

} // namespace

ZoomRows::ZoomRows(PanelContext& ctx, QObject* parent) : QObject(parent), m_ctx(ctx) {}

QWidget* ZoomRows::shortcutRow() {
    if (!m_ctx.zoom)
        return nullptr;
    const QString name = qualified(&DrawingSettings::zoomShortcut);
    m_shortcut = new ShortcutRecorder(m_ctx.notifier, m_ctx.catalogue, m_ctx.platform.system());
    m_shortcut->setObjectName(name);
    m_shortcut->setAccessibleName(name);
    connect(m_shortcut, &ShortcutRecorder::changed, this, &ZoomRows::saveShortcut);
    return new SettingRow(m_ctx.catalogue.translate(name), m_shortcut);
}

QWidget* ZoomRows::factorRow() {
    const QString name = qualified(&DrawingSettings::zoomFactor);
    auto* pair = new QWidget;
    pair->setObjectName(name);
    m_slider = new ValueSlider(kRange.min, kRange.max, kFactorStep, pair);
    m_slider->setFixedWidth(kSliderWidth);
    m_slider->setObjectName(name + QStringLiteral(".slider"));
    m_slider->setAccessibleName(name);
    m_number = new NumberField(kRange.min, kRange.max, kFactorStep, pair);
    m_number->setObjectName(name + QStringLiteral(".field"));
    m_number->setAccessibleName(name);
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addWidget(m_slider);
    row->addWidget(m_number);
    connect(m_slider, &ValueSlider::valueChanged, this,
            [this](double value) { showFactor(kRange.clamp(value, value)); });
    connect(m_slider, &ValueSlider::released, this,
            [this](double value) { onFactorCommitted(value); });
    connect(m_number, &NumberField::textValueChanged, this, &ZoomRows::onFactorTyped);
    connect(m_number, &NumberField::committed, this, &ZoomRows::onFactorCommitted);
    return new SettingRow(m_ctx.catalogue.translate(name), pair);
}

void ZoomRows::showSettings(const DrawingSettings& drawing) {
    if (m_shortcut)
        m_shortcut->setValue(drawing.zoomShortcut);
    if (m_slider)
        showFactor(drawing.zoomFactor);
}

void ZoomRows::showFactor(double value) {
    m_slider->setValue(value);
    m_number->showValue(value);
}

void ZoomRows::onFactorTyped(std::optional<double> value) {
    if (!value)
        return;
    const double clamped = kRange.clamp(*value, *value);
    m_slider->setValue(clamped);
    // A number in range stays as typed, so "2." can still become "2.5"; so
    // does one below it, since the lowest factor is above 1 and "1" must
    // still become "1.5". One above it cannot come back and shows the end.
    if (*value > kRange.max)
        m_number->showValue(clamped);
}

void ZoomRows::onFactorCommitted(std::optional<double> value) {
    if (!value) {
        m_number->showValue(m_slider->value());
        return;
    }
    const double clamped = kRange.clamp(*value, *value);
    showFactor(clamped);
    const Status saved = m_ctx.settings.update(
        SectionChange<DrawingSettings>().set(&DrawingSettings::zoomFactor, clamped));
    if (saved) {
        m_ctx.notifier.notify(
            m_ctx.catalogue.translate(QStringLiteral("drawing.messages.zoomFactorUpdated")),
            Severity::Success);
        return;
    }
    qCWarning(lcConsole).noquote() << "保存设置失败:" << saved.error();
    m_ctx.notifier.notify(m_ctx.catalogue.translate(QStringLiteral("drawing.messages.saveFailed"),
                                                    {{QStringLiteral("error"), saved.error()}}),
                          Severity::Error);
    if (const Result<DrawingSettings> stored = m_ctx.settings.sectionAsStored<DrawingSettings>())
        showFactor(stored.value().zoomFactor);
}

void ZoomRows::saveShortcut(const QString& accelerator) {
    saveActionShortcut(
        m_ctx, *m_shortcut, &DrawingSettings::zoomShortcut,
        [this](const QString& previous, const QString& next) -> Status {
            if (const Status refused =
                    refuseOtherActionShortcut(m_ctx.settings, &DrawingSettings::zoomShortcut, next);
                !refused)
                return refused;
            return m_ctx.zoom->move(previous, next);
        },
        accelerator,
        {"drawing.messages.zoomSaveFailed", "drawing.messages.zoomShortcutFailed",
         "drawing.messages.zoomShortcutUpdated"});
}

} // namespace tovik
