#pragma once
// Where a board shows in Spaces, Mission Control and full-screen apps: AppKit's
// NSWindowCollectionBehavior as plain integers (the same bit values), so that
// the rule compiles and is tested on every platform.

#include <cstdint>

namespace tovik::native::collection {

inline constexpr std::uint64_t kCanJoinAllSpaces = 1u << 0;
inline constexpr std::uint64_t kMoveToActiveSpace = 1u << 1;
inline constexpr std::uint64_t kManaged = 1u << 2;
inline constexpr std::uint64_t kTransient = 1u << 3;
inline constexpr std::uint64_t kStationary = 1u << 4;
inline constexpr std::uint64_t kParticipatesInCycle = 1u << 5;
inline constexpr std::uint64_t kIgnoresCycle = 1u << 6;
inline constexpr std::uint64_t kFullScreenPrimary = 1u << 7;
inline constexpr std::uint64_t kFullScreenAuxiliary = 1u << 8;
inline constexpr std::uint64_t kFullScreenNone = 1u << 9;

// A board is on every Space and beside every full-screen window, stays put in
// Mission Control and is never cycled to. AppKit raises an exception when two
// bits of one group are set together, and Qt sets full-screen primary each
// time it re-applies a window's flags, so each chosen bit's rivals are
// cleared; bits outside these groups are kept.
constexpr std::uint64_t boardCollectionBehaviour(std::uint64_t current) {
    constexpr std::uint64_t rivals = kMoveToActiveSpace | kManaged | kTransient |
                                     kParticipatesInCycle | kFullScreenPrimary | kFullScreenNone;
    constexpr std::uint64_t chosen =
        kCanJoinAllSpaces | kStationary | kIgnoresCycle | kFullScreenAuxiliary;
    return (current & ~rivals) | chosen;
}

} // namespace tovik::native::collection
