#pragma once
// A picture of a board, on the bus:
//   "save_board_picture" {"board", "destination", "picture"?}
// "board" is the label of the board whose monitor the picture shows;
// "destination" is "file" (a new PNG file in the user's pictures folder,
// which the host names: the answer is {"path"}) or "clipboard" (the answer
// is {}). Without a picture the host takes the screen under the board as it
// is shown; with one, the host keeps that picture as it is.
//
// The pixels cross only within the process, as a QImage: they are what is on
// the user's screen, so the JSON form (for a JSON receiver or the bus log)
// gives the picture's size alone, and a picture cannot be read from JSON.

#include "core/Json.h"
#include "core/Result.h"

#include <QImage>
#include <QString>

#include <optional>

namespace tovik {

enum class PictureDestination { File, Clipboard };

struct BoardPictureRequest {
    QString board;
    PictureDestination destination = PictureDestination::File;
    QImage picture; // null: take the screen under the board

    Json toJson() const;
    static Result<BoardPictureRequest> fromJson(const Json& json);
};

// The answer: {"path"} of the new file, or {} for the clipboard.
struct BoardPictureSaved {
    std::optional<QString> path;

    Json toJson() const;
    static Result<BoardPictureSaved> fromJson(const Json& json);
};

} // namespace tovik
