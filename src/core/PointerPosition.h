#pragma once
// The last pointer position the input listener saw, in the desktop
// coordinates of the platform's hook. The listener thread is the only writer.
//
// The pair is one atomic word, so that a reader (a click, the drawing
// toggle, the highlight's frame) never takes the x of one motion with the y
// of another: MOUSE_POSITION stores and loads both at once; MOUSE_X and
// MOUSE_Y read (and, for a test's setup, write) one half of the same word.
// Each half is a float: whole pixels are exact to 2^24, and a fraction of
// a logical point keeps far more precision than a pixel needs.

#include "core/PointerSampler.h"

#include <atomic>
#include <bit>
#include <cstdint>

namespace tovik {

class PointerPositionCell {
public:
    void store(double x, double y, std::memory_order order = std::memory_order_relaxed) {
        m_bits.store(pack(x, y), order);
    }
    PointerSample load(std::memory_order order = std::memory_order_relaxed) const {
        return unpack(m_bits.load(order));
    }
    // Replaces one coordinate and keeps the other, in one step.
    template <class Replace> void update(Replace replace) {
        std::uint64_t old = m_bits.load(std::memory_order_relaxed);
        while (!m_bits.compare_exchange_weak(old, pack(replace(unpack(old))),
                                             std::memory_order_relaxed))
            ;
    }

    static constexpr bool kLockFree = std::atomic<std::uint64_t>::is_always_lock_free;

private:
    static std::uint64_t pack(double x, double y) {
        return std::uint64_t(std::bit_cast<std::uint32_t>(float(x))) << 32 |
               std::bit_cast<std::uint32_t>(float(y));
    }
    static std::uint64_t pack(PointerSample point) { return pack(point.x, point.y); }
    static PointerSample unpack(std::uint64_t bits) {
        return {std::bit_cast<float>(std::uint32_t(bits >> 32)),
                std::bit_cast<float>(std::uint32_t(bits))};
    }

    std::atomic<std::uint64_t> m_bits{0};
};
static_assert(PointerPositionCell::kLockFree, "the pointer's hot path takes no lock");

inline PointerPositionCell MOUSE_POSITION;

// One coordinate of MOUSE_POSITION.
template <double PointerSample::*coordinate> class PointerCoordinate {
public:
    double load(std::memory_order order = std::memory_order_relaxed) const {
        return MOUSE_POSITION.load(order).*coordinate;
    }
    PointerCoordinate& operator=(double value) {
        MOUSE_POSITION.update([value](PointerSample point) {
            point.*coordinate = value;
            return point;
        });
        return *this;
    }
};

inline PointerCoordinate<&PointerSample::x> MOUSE_X;
inline PointerCoordinate<&PointerSample::y> MOUSE_Y;

} // namespace tovik
