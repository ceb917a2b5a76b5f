#pragma once
// Folds the pointer's motion into at most one position per sample: the
// caller samples the last position the input listener stored once a frame,
// and sends what take() gives, which is nothing while the pointer rests.
// However fast the hook reports motion, the boards hear one position a
// frame at most, and none at all while the pointer does not move.

#include <optional>

namespace tovik {

struct PointerSample {
    double x = 0;
    double y = 0;
    bool operator==(const PointerSample&) const = default;
};

class PointerSampler {
public:
    // The position to send: `now`, unless it is the one sent last.
    std::optional<PointerSample> take(PointerSample now);

    // Forgets what was sent, so that the next take() sends whatever it gets:
    // for boards that have not heard the position yet.
    void reset() { m_sent.reset(); }

private:
    std::optional<PointerSample> m_sent;
};

} // namespace tovik
