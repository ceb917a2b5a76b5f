#include "core/bus/HostMessages.h"

#include "core/bus/JsonMembers.h"

#include <QStringList>

namespace tovik {

Json RefreshRequest::toJson() const { return Json{{"emitEvent", emitEvent}}; }

Result<RefreshRequest> RefreshRequest::fromJson(const Json& json) {
    const Result<bool> first = json::flag(json, "emitEvent");
    if (!first)
        return Error{first.error()};
    return RefreshRequest{first.value()};
}

Json DrawingModeRequest::toJson() const {
    Json json = Json::object();
    if (board)
        json["board"] = board->toStdString();
    return json;
}

// Anything but a text as "board" asks for the board under the pointer.
Result<DrawingModeRequest> DrawingModeRequest::fromJson(const Json& json) {
    Result<QString> board = json::text(json, "board");
    if (!board)
        return DrawingModeRequest{};
    return DrawingModeRequest{std::move(board.value())};
}

Json EchoPauseRequest::toJson() const { return Json{{"paused", paused}}; }

Result<EchoPauseRequest> EchoPauseRequest::fromJson(const Json& json) {
    const Result<bool> paused = json::flag(json, "paused");
    if (!paused)
        return Error{paused.error()};
    return EchoPauseRequest{paused.value()};
}

Json BoardDrawing::toJson() const {
    return Json{{"board", board.toStdString()}, {"drawing", drawing}};
}

Result<BoardDrawing> BoardDrawing::fromJson(const Json& json) {
    Result<QString> board = json::text(json, "board");
    if (!board)
        return Error{board.error()};
    const Result<bool> drawing = json::flag(json, "drawing");
    if (!drawing)
        return Error{drawing.error()};
    return BoardDrawing{std::move(board.value()), drawing.value()};
}

Json EchoHold::toJson() const {
    return Json{{"paused", paused}, {"password", password}, {"locked", locked}};
}

Result<EchoHold> EchoHold::fromJson(const Json& json) {
    const auto flag = [&json](const char* name) {
        const Result<bool> value = json::flag(json, name);
        return value && value.value();
    };
    return EchoHold{flag("paused"), flag("password"), flag("locked")};
}

Json TimerWindowRequest::toJson() const { return Json{{"title", title.toStdString()}}; }

Result<TimerWindowRequest> TimerWindowRequest::fromJson(const Json& json) {
    return json::oneText<TimerWindowRequest>(json, "title");
}

Json BreakTimerSteer::toJson() const { return Json{{"key", key.toStdString()}}; }

Result<BreakTimerSteer> BreakTimerSteer::fromJson(const Json& json) {
    Result<BreakTimerSteer> steer = json::oneText<BreakTimerSteer>(json, "key");
    static const QStringList kKeys{"more", "less", "pause", "end"};
    if (steer && !kKeys.contains(steer.value().key))
        return Error{QStringLiteral("no such key for the timer: %1").arg(steer.value().key)};
    return steer;
}

Json BreakTimerState::toJson() const {
    return Json{{"running", running}, {"paused", paused}, {"remainingMs", remainingMs}};
}

Result<BreakTimerState> BreakTimerState::fromJson(const Json& json) {
    const auto flag = [&json](const char* name) {
        const Result<bool> value = json::flag(json, name);
        return value && value.value();
    };
    const Result<double> remaining = json::number(json, "remainingMs");
    return BreakTimerState{flag("running"), flag("paused"), remaining ? remaining.value() : 0.0};
}

} // namespace tovik
