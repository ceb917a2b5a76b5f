#include "TabBar.h"

#include "pages/settings/controls/ConsoleStyle.h"

#include <QButtonGroup>
#include <QPainter>
#include <QVBoxLayout>

namespace tovik {

namespace {
constexpr int kIconSize = 24;
constexpr int kMarkerWidth = 2;
} // namespace

TabButton::TabButton(int id, TabIcon icon, QWidget* parent)
    : QAbstractButton(parent), m_id(id), m_icon(icon) {
    setCheckable(true);
    // Chosen with the pointer; the keyboard focus stays in the panel.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(TabBar::kWidth, TabBar::kTabHeight);
    setObjectName(QStringLiteral("vertical-tab-%1").arg(id));
}

QSize TabButton::sizeHint() const { return {TabBar::kWidth, TabBar::kTabHeight}; }

void TabButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown()) {
        painter.fillRect(rect(), QColor(0, 0, 0, 0x0f));
    }
    const QColor colour = isChecked() ? consoleStyle::kPrimary : consoleStyle::kSecondaryText;
    const QRectF iconBox((width() - kIconSize) / 2.0, 12, kIconSize, kIconSize);
    paintTabIcon(painter, m_icon, iconBox, colour);

    painter.setPen(colour);
    QFont font = this->font();
    font.setPixelSize(14);
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    const QRect labelBox(2, 42, width() - 4, 22);
    painter.drawText(labelBox, Qt::AlignHCenter | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(text(), Qt::ElideRight, labelBox.width()));

    if (isChecked())
        painter.fillRect(QRect(width() - kMarkerWidth, 0, kMarkerWidth, height()),
                         consoleStyle::kPrimary);
}

TabBar::TabBar(QWidget* parent) : QWidget(parent), m_group(new QButtonGroup(this)) {
    setFixedWidth(kWidth);
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) { emit tabChosen(id); });
}

void TabBar::addTab(int id, TabIcon icon, const QString& label) {
    auto* button = new TabButton(id, icon, this);
    m_group->addButton(button, id);
    setLabel(id, label);
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->insertWidget(column->count() - 1, button);
}

void TabBar::setLabel(int id, const QString& label) {
    if (TabButton* button = tab(id)) {
        button->setText(label);
        button->setAccessibleName(label);
        button->update();
    }
}

void TabBar::select(int id) {
    if (TabButton* button = tab(id))
        button->setChecked(true);
}

int TabBar::selected() const { return m_group->checkedId(); }

TabButton* TabBar::tab(int id) const { return static_cast<TabButton*>(m_group->button(id)); }

void TabBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), consoleStyle::kPageBackground);
    painter.fillRect(QRect(width() - 1, 0, 1, height()), consoleStyle::kDivider);
}

} // namespace tovik
