#pragma once
// The vertical tab bar at the left of the settings window: one button per
// tab, 96 px wide and 72 px tall, its symbol above its label; the selected
// one in the primary colour with a marker at the bar's right edge.

#include "TabIcons.h"

#include <QAbstractButton>
#include <QWidget>

class QButtonGroup;

namespace tovik {

class TabButton : public QAbstractButton {
    Q_OBJECT
public:
    TabButton(int id, TabIcon icon, QWidget* parent = nullptr);

    int id() const { return m_id; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_id;
    TabIcon m_icon;
};

class TabBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 96;
    static constexpr int kTabHeight = 72;

    explicit TabBar(QWidget* parent = nullptr);

    // Appends a tab; tabs stand in the order they are added.
    void addTab(int id, TabIcon icon, const QString& label);
    void setLabel(int id, const QString& label);
    // Shows `id` as selected without announcing it.
    void select(int id);
    int selected() const;
    TabButton* tab(int id) const;

signals:
    // The user chose another tab.
    void tabChosen(int id);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QButtonGroup* m_group;
};

} // namespace tovik
