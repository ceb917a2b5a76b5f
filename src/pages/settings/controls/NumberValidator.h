#pragma once
// What a number field lets through as it is typed: digits, one decimal point
// and, when the range reaches below zero, a leading minus. Anything else is
// refused before it reaches the field, so letters never become a number.
//
// The size of the number is not judged here: an out-of-range number is the
// field owner's to clamp, and the text must stay editable on its way to a
// number in range ("2." before "2.5", "-" before "-30").

#include <QValidator>

namespace tovik {

class NumberValidator : public QValidator {
    Q_OBJECT
public:
    explicit NumberValidator(double min, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

private:
    bool m_allowsMinus;
};

} // namespace tovik
