#pragma once
// The host's own commands on the bus:
//   "refresh_monitors"     {"emitEvent": boolean}
//   "trigger_drawing_mode" {"board"?}   a board that asks itself names itself
//   "set_echo_paused"      {"paused": boolean}
// Each answers null (Nothing).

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

} // namespace tovik
