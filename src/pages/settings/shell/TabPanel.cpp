#include "TabPanel.h"

#include "pages/settings/ControlGeometry.h"
#include "pages/settings/controls/ConsoleStyle.h"
#include "pages/settings/controls/NumberField.h"
#include "pages/settings/controls/ValueSlider.h"

#include <QScrollBar>
#include <QVBoxLayout>

namespace tovik {

TabPanel::TabPanel(QWidget* parent)
    : QScrollArea(parent), m_content(new QWidget), m_column(new QVBoxLayout(m_content)) {
    setFrameShape(QFrame::NoFrame);
    // Below the window's minimum (a window manager may force it) the rows scroll sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    QPalette area = palette();
    area.setColor(QPalette::Window, consoleStyle::kPanelArea);
    setPalette(area);
    setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
    m_content->setAutoFillBackground(false);

    m_column->setContentsMargins(kInset, kInset, kInset, kInset);
    m_column->setSpacing(0);
    setWidget(m_content);
    // Scrolled, the controls are elsewhere on the screen: say where again.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (m_panel)
            logControlGeometry(m_panel);
    });
}

void TabPanel::setPanel(int id, QWidget* panel) {
    if (m_panel) {
        m_panel->hide();
        m_panel->deleteLater();
    }
    while (QLayoutItem* item = m_column->takeAt(0))
        delete item;

    m_tabId = id;
    m_panel = panel;
    setObjectName(QStringLiteral("vertical-tabpanel-%1").arg(id));
    if (!panel)
        return;
    const bool fills = panel->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag;
    m_column->addWidget(panel, fills ? 1 : 0);
    if (!fills)
        m_column->addStretch(1);
    panel->show();
    verticalScrollBar()->setValue(0);
}

void TabPanel::finishEditing() {
    if (!m_panel)
        return;
    for (NumberField* field : m_panel->findChildren<NumberField*>())
        field->finishEditing();
    for (ValueSlider* slider : m_panel->findChildren<ValueSlider*>())
        slider->finishChange();
}

} // namespace tovik
