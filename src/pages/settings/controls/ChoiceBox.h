#pragma once
// A compact drop-down list with a dense list. `choiceChanged` reports the
// user's pick only when it differs from the entry shown before; picking the
// current entry again, and setCurrentIndex() from code, report nothing. The
// wheel scrolls the panel instead of changing the entry.

#include <QComboBox>

namespace tovik {

class ChoiceBox : public QComboBox {
    Q_OBJECT
public:
    explicit ChoiceBox(QWidget* parent = nullptr);

    void showPopup() override;

signals:
    void choiceChanged(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The entry shown when the user began to choose.
    int m_before = -1;
};

} // namespace tovik
