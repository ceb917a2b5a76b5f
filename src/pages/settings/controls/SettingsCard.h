#pragma once
// A white card with rounded corners that stacks the rows of a panel, and the
// heading above it.

#include <QFrame>

class QLabel;
class QVBoxLayout;

namespace tovik {

class SettingsCard : public QFrame {
    Q_OBJECT
public:
    explicit SettingsCard(QWidget* parent = nullptr);

    // Appends `row` below the others; takes ownership.
    void addRow(QWidget* row);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_rows;
};

// A panel's heading: large text, left-aligned.
QLabel* makePanelHeading(const QString& text, QWidget* parent);

} // namespace tovik
