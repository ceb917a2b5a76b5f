#include "SettingsCard.h"

#include "ConsoleStyle.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tovik {

SettingsCard::SettingsCard(QWidget* parent) : QFrame(parent), m_rows(new QVBoxLayout(this)) {
    const int inset = 3 * consoleStyle::kSpacingUnit;
    m_rows->setContentsMargins(inset, inset, inset, inset - consoleStyle::kSpacingUnit);
    m_rows->setSpacing(2 * consoleStyle::kSpacingUnit);
}

void SettingsCard::addRow(QWidget* row) { m_rows->addWidget(row); }

void SettingsCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(consoleStyle::kCard);
    painter.drawRoundedRect(QRectF(rect()), consoleStyle::kCardRadius, consoleStyle::kCardRadius);
}

QLabel* makePanelHeading(const QString& text, QWidget* parent) {
    auto* heading = new QLabel(text, parent);
    QFont font = heading->font();
    font.setPixelSize(24);
    font.setWeight(QFont::Medium);
    heading->setFont(font);
    heading->setContentsMargins(0, 0, 0, consoleStyle::kSpacingUnit);
    return heading;
}

} // namespace tovik
