#include "SettingRow.h"

#include "ConsoleStyle.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tovik {

SettingRow::SettingRow(const QString& label, QWidget* control, QWidget* parent)
    : QWidget(parent), m_label(new QLabel(label, this)), m_control(control) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, consoleStyle::kSpacingUnit);
    layout->setSpacing(2 * consoleStyle::kSpacingUnit);
    layout->addWidget(m_label, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addStretch(1);
    layout->addWidget(m_control, 0, Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace tovik
