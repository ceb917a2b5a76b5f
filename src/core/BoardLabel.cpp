#include "core/BoardLabel.h"

#include <limits>

namespace tovik {

QString boardLabel(std::uint64_t n) { return kBoardLabelPrefix + QString::number(n); }

std::optional<std::uint64_t> boardNumber(const QString& label) {
    if (!label.startsWith(kBoardLabelPrefix))
        return std::nullopt;
    QStringView digits = QStringView(label).mid(kBoardLabelPrefix.size());
    if (digits.startsWith(u'+'))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return std::nullopt;
    std::uint64_t value = 0;
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const unsigned digit = c.unicode() - u'0';
        if (value > (max - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace tovik
