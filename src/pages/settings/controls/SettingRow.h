#pragma once
// One labelled row of a settings card: the label at the left, the control at
// the right, pushed apart to the two ends, both vertically centred, each only
// as wide as its content, with a small gap below.

#include <QWidget>

class QLabel;

namespace tovik {

class SettingRow : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of `control`.
    SettingRow(const QString& label, QWidget* control, QWidget* parent = nullptr);

    QLabel* label() const { return m_label; }
    QWidget* control() const { return m_control; }

private:
    QLabel* m_label;
    QWidget* m_control;
};

} // namespace tovik
