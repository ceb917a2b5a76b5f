#include "ExcludedAppsRow.h"

#include "core/bus/BusCodec.h"
#include "core/bus/BusNames.h"
#include "core/bus/HostBus.h"
#include "pages/settings/controls/ConsoleStyle.h"
#include "pages/settings/controls/SettingRow.h"
#include "pages/shared/Catalogue.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovik {
namespace {

const QString kName = QStringLiteral("keyboard.excludedApps");

} // namespace

ExcludedAppsRow::ExcludedAppsRow(HostBus& bus, const Catalogue& catalogue, QWidget* parent)
    : QWidget(parent), m_bus(bus), m_catalogue(catalogue) {
    setObjectName(kName);
    m_add = new QPushButton(m_catalogue.translate(QStringLiteral("keyboard.addFocusedApp")));
    m_add->setObjectName(kName + QStringLiteral(".add"));
    m_add->setAccessibleName(m_add->text());
    connect(m_add, &QPushButton::clicked, this, &ExcludedAppsRow::addLastFocused);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(consoleStyle::kSpacingUnit);
    column->addWidget(new SettingRow(m_catalogue.translate(kName), m_add));
    m_entries = new QVBoxLayout;
    m_entries->setContentsMargins(2 * consoleStyle::kSpacingUnit, 0, 0, 0);
    m_entries->setSpacing(0);
    column->addLayout(m_entries);
}

// One line per class, in the stored order.
void ExcludedAppsRow::showApps(const QStringList& apps) {
    if (apps == m_apps && m_entries->count() == apps.size())
        return;
    m_apps = apps;
    while (QLayoutItem* item = m_entries->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QString removeText = m_catalogue.translate(QStringLiteral("keyboard.removeApp"));
    for (const QString& app : apps) {
        auto* line = new QWidget;
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* name = new QLabel(app);
        name->setObjectName(kName + QStringLiteral(".entry"));
        name->setTextFormat(Qt::PlainText);
        auto* remove = new QPushButton(removeText);
        remove->setObjectName(kName + QStringLiteral(".remove"));
        remove->setAccessibleName(removeText);
        remove->setAccessibleDescription(app);
        remove->setProperty("app", app);
        connect(remove, &QPushButton::clicked, this, [this, app] { this->remove(app); });
        layout->addWidget(name, 1, Qt::AlignVCenter);
        layout->addWidget(remove, 0, Qt::AlignVCenter);
        m_entries->addWidget(line);
    }
}

void ExcludedAppsRow::addLastFocused() {
    const Result<std::optional<QString>> last = m_bus.invokeSync(commands::lastForeignApp);
    if (!last || !last.value() || last.value()->trimmed().isEmpty()) {
        emit nothingToAdd();
        return;
    }
    const QString app = last.value()->trimmed();
    if (m_apps.contains(app, Qt::CaseInsensitive))
        return;
    emit edited(QStringList(m_apps) << app);
}

void ExcludedAppsRow::remove(const QString& app) {
    QStringList rest = m_apps;
    rest.removeAll(app);
    emit edited(rest);
}

} // namespace tovik
