#pragma once
// Double-to-integer conversions for window placement: truncate toward zero,
// saturate at the type's bounds, NaN gives 0.

#include <cmath>
#include <cstdint>
#include <limits>

namespace tovik {

constexpr std::int32_t saturatingToInt32(double value) {
    if (std::isnan(value))
        return 0;
    if (value <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (value >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value); // truncates toward zero
}

constexpr std::uint32_t saturatingToUint32(double value) {
    if (std::isnan(value) || value <= 0.0)
        return 0;
    if (value >= double(std::numeric_limits<std::uint32_t>::max()))
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(value);
}

// Signed 32-bit addition that wraps like the two's-complement arithmetic of
// the placement rules instead of being undefined.
constexpr std::int32_t wrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

} // namespace tovik
