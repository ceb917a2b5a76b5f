#include "NumberField.h"

#include "NumberValidator.h"

#include <QKeyEvent>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace tovik {

NumberField::NumberField(double min, double max, double step, QWidget* parent)
    : QLineEdit(parent), m_min(min), m_max(std::max(min, max)), m_step(step > 0 ? step : 1) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    setValidator(new NumberValidator(m_min, this));
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_edited = true;
        emit textValueChanged(parseNumber(text));
    });
    connect(this, &QLineEdit::returnPressed, this, &NumberField::commit);
}

std::optional<double> NumberField::parseNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> NumberField::number() const { return parseNumber(text()); }

void NumberField::showValue(double value) {
    m_edited = false;
    const QString shown = QString::number(value, 'g', 12);
    if (shown != text())
        setText(shown);
}

QSize NumberField::sizeHint() const {
    const QSize base = QLineEdit::sizeHint();
    const int digits = fontMetrics().horizontalAdvance(QStringLiteral("-000.0"));
    return {digits + 24, base.height()};
}

void NumberField::stepBy(int steps) {
    const double current = number().value_or(m_min);
    const double next = std::clamp(current + steps * m_step, m_min, m_max);
    // Whole steps print without the binary noise of the sum (0.30000000000000004).
    const double rounded = std::round(next / m_step) * m_step;
    setText(QString::number(std::clamp(rounded, m_min, m_max), 'g', 10));
    m_edited = true;
    emit textValueChanged(number());
}

void NumberField::commit() {
    m_edited = false;
    emit committed(number());
}

void NumberField::finishEditing() {
    if (m_edited)
        commit();
}

void NumberField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up) {
        stepBy(1);
        return;
    }
    if (event->key() == Qt::Key_Down) {
        stepBy(-1);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumberField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A pop-up takes the focus only for a moment. A field hidden with its
    // panel or window has already committed any edit as it went.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    if (isVisible())
        commit();
    else
        finishEditing();
}

// Leaving the tab or closing the window must not lose a typed number, nor
// leave behind whatever the owner shows while the number is being typed.
void NumberField::hideEvent(QHideEvent* event) {
    finishEditing();
    QLineEdit::hideEvent(event);
}

} // namespace tovik
