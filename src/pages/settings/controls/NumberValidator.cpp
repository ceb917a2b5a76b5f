#include "NumberValidator.h"

namespace tovik {

NumberValidator::NumberValidator(double min, QObject* parent)
    : QValidator(parent), m_allowsMinus(min < 0) {}

QValidator::State NumberValidator::validate(QString& input, int&) const {
    int digits = 0;
    bool point = false;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c == u'.' && !point)
            point = true;
        else if (c == u'-' && i == 0 && m_allowsMinus)
            continue;
        else
            return Invalid;
    }
    // An empty field counts as 0; a lone "-" or "." is a number on its way.
    if (digits == 0 && !input.isEmpty())
        return Intermediate;
    return Acceptable;
}

} // namespace tovik
