#pragma once
// A compact field for a number, as wide as a short number.
//
// Only what can become a number is let in as it is typed (NumberValidator).
// Every user edit reports the text's number through `textValueChanged`:
// nothing when the text is not a number yet ("-", "."), 0 when it is empty.
// `committed` reports the same when editing finishes: Enter, or the focus
// moving elsewhere while the field stays on screen. A field left any other
// way with an edit not yet committed (hidden with its panel or window, or
// finishEditing() called) commits that edit. The Up and Down keys step the
// number within the range as an edit.
// showValue() sets the text from code and emits nothing. The field does not
// clamp what is typed; that is the caller's rule.

#include <QLineEdit>

#include <optional>

namespace tovik {

class NumberField : public QLineEdit {
    Q_OBJECT
public:
    NumberField(double min, double max, double step, QWidget* parent = nullptr);

    void showValue(double value);
    // The number the text holds, by the rules above.
    std::optional<double> number() const;

    static std::optional<double> parseNumber(const QString& text);

    // Commits an edit made since the last commit or showValue(), if any.
    void finishEditing();

    QSize sizeHint() const override;

signals:
    void textValueChanged(std::optional<double> value);
    void committed(std::optional<double> value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void stepBy(int steps);
    void commit();

    double m_min;
    double m_max;
    double m_step;
    bool m_edited = false;
};

} // namespace tovik
