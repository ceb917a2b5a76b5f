#pragma once
// The host's own commands on the bus:
//   "refresh_monitors"     {"emitEvent": boolean}
//   "trigger_drawing_mode" {"board"?}   a board that asks itself names itself
//   "set_echo_paused"      {"paused": boolean}
//   "board_drawing"        {"board", "drawing": boolean}   a board's sheet opened or closed
// Each answers null (Nothing). And the event "echo-held" {"paused", "password",
// "locked"} to every window: why the key echo is held back now; and
// "break-timer-state" {"running", "paused", "remainingMs"} to every window:
// what a board's break timer shows, for the Timer window to follow.

#include "core/Json.h"
#include "core/Result.h"

#include <QString>

#include <optional>

namespace tovik {

struct RefreshRequest {
    bool emitEvent = false; // "refresh-monitors" to every window first

    Json toJson() const;
    static Result<RefreshRequest> fromJson(const Json& json);
};

struct DrawingModeRequest {
    std::optional<QString> board; // none: the board under the pointer

    Json toJson() const;
    static Result<DrawingModeRequest> fromJson(const Json& json);
};

struct EchoPauseRequest {
    bool paused = false;

    Json toJson() const;
    static Result<EchoPauseRequest> fromJson(const Json& json);
};

struct BoardDrawing {
    QString board;        // the board's label
    bool drawing = false; // its sheet is open

    Json toJson() const;
    static Result<BoardDrawing> fromJson(const Json& json);
};

struct EchoHold {
    bool paused = false;   // the user's pause
    bool password = false; // a password prompt has the keyboard: a field, an excluded application
    bool locked = false;   // the screen is locked

    bool any() const { return paused || password || locked; }
    Json toJson() const;
    // Missing or non-boolean members read as false.
    static Result<EchoHold> fromJson(const Json& json);
    bool operator==(const EchoHold&) const = default;
};

// The Timer window's title, in the language the tray speaks.
struct TimerWindowRequest {
    QString title;

    Json toJson() const;
    static Result<TimerWindowRequest> fromJson(const Json& json);
    bool operator==(const TimerWindowRequest&) const = default;
};

// A key of the Timer window for the timer it shows: "more" or "less" (a
// minute), "pause" (or resume), "end".
struct BreakTimerSteer {
    QString key;

    Json toJson() const;
    // Any other key is an error.
    static Result<BreakTimerSteer> fromJson(const Json& json);
    bool operator==(const BreakTimerSteer&) const = default;
};

struct BreakTimerState {
    bool running = false;
    bool paused = false;
    double remainingMs = 0;

    Json toJson() const;
    // Missing or non-boolean flags read as false; a missing or non-numeric
    // time as zero.
    static Result<BreakTimerState> fromJson(const Json& json);
    bool operator==(const BreakTimerState&) const = default;
};

} // namespace tovik
