#include "core/bus/PictureMessages.h"

#include "core/bus/JsonMembers.h"

namespace tovik {
namespace {

const char* destinationName(PictureDestination destination) {
    return destination == PictureDestination::Clipboard ? "clipboard" : "file";
}

} // namespace

Json BoardPictureRequest::toJson() const {
    Json json{{"board", board.toStdString()}, {"destination", destinationName(destination)}};
    if (!picture.isNull())
        json["picture"] = Json{{"width", picture.width()}, {"height", picture.height()}};
    return json;
}

Result<BoardPictureRequest> BoardPictureRequest::fromJson(const Json& json) {
    Result<QString> board = json::text(json, "board");
    if (!board)
        return Error{board.error()};
    const Result<QString> destination = json::text(json, "destination");
    if (!destination)
        return Error{destination.error()};
    BoardPictureRequest request;
    request.board = std::move(board.value());
    if (destination.value() == u"clipboard")
        request.destination = PictureDestination::Clipboard;
    else if (destination.value() != u"file")
        return Error{QStringLiteral("unknown destination %1").arg(destination.value())};
    if (json::member(json, "picture"))
        return Error{QStringLiteral("a picture crosses the bus only within the process")};
    return request;
}

Json BoardPictureSaved::toJson() const {
    Json json = Json::object();
    if (path)
        json["path"] = path->toStdString();
    return json;
}

Result<BoardPictureSaved> BoardPictureSaved::fromJson(const Json& json) {
    if (!json.is_object())
        return Error{QStringLiteral("the answer is not an object")};
    if (!json::member(json, "path"))
        return BoardPictureSaved{};
    Result<QString> path = json::text(json, "path");
    if (!path)
        return Error{path.error()};
    return BoardPictureSaved{std::move(path.value())};
}

} // namespace tovik
