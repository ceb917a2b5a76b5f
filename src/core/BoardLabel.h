#pragma once
// Labels of the motion boards: "motion-board-<n>".

#include <QString>

#include <cstdint>
#include <optional>

namespace tovik {

inline const QString kBoardLabelPrefix = QStringLiteral("motion-board-");

QString boardLabel(std::uint64_t n);

// The board number of a label: the part after the prefix read as an unsigned
// decimal (one optional "+", then digits only, within 64 bits). Nothing for a
// label that is not a board's or whose number cannot be read.
std::optional<std::uint64_t> boardNumber(const QString& label);

} // namespace tovik
