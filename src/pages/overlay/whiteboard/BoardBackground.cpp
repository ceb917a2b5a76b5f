#include "BoardBackground.h"

namespace tovik {

BoardBackground toggledBackground(BoardBackground current, BoardBackground pressed) {
    return current == pressed ? BoardBackground::None : pressed;
}

std::optional<QColor> backgroundColour(BoardBackground background) {
    switch (background) {
    case BoardBackground::White:
        return QColor(Qt::white);
    case BoardBackground::Black:
        return QColor(Qt::black);
    case BoardBackground::None:
        break;
    }
    return std::nullopt;
}

} // namespace tovik
