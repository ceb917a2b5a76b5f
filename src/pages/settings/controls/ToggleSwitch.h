#pragma once
// An on/off switch: a rounded track with a round thumb at its left (off) or
// right (on) end. It is a checkable button, so `toggled(bool)` reports every
// change, the user's clicks and the Space key as well as setChecked() from
// code; callers that set it from code block its signals.

#include <QAbstractButton>

namespace tovik {

class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

} // namespace tovik
