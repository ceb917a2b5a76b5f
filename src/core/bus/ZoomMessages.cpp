#include "core/bus/ZoomMessages.h"

#include "core/bus/JsonMembers.h"

namespace tovik {

Json ZoomSwitch::toJson() const { return Json{{"on", on}}; }

Result<ZoomSwitch> ZoomSwitch::fromJson(const Json& json) {
    const Result<bool> on = json::flag(json, "on");
    if (!on)
        return Error{on.error()};
    return ZoomSwitch{on.value()};
}

Json BoardScreenRequest::toJson() const { return Json{{"board", board.toStdString()}}; }

Result<BoardScreenRequest> BoardScreenRequest::fromJson(const Json& json) {
    Result<QString> board = json::text(json, "board");
    if (!board)
        return Error{board.error()};
    return BoardScreenRequest{std::move(board.value())};
}

Json BoardScreen::toJson() const {
    return Json{{"width", picture.width()}, {"height", picture.height()}};
}

Result<BoardScreen> BoardScreen::fromJson(const Json&) {
    return Error{QStringLiteral("a picture crosses the bus only within the process")};
}

} // namespace tovik
