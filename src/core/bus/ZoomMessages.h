#pragma once
// The still zoom on the bus:
//   "trigger_zoom"      {"board"?}  as "trigger_drawing_mode" (DrawingModeRequest)
//   "zoom-board"        {"on"}      to the board that zooms in or out
//   "grab_board_screen" {"board"}   the screen under the board, now
// A grab answers the picture itself, which crosses only within the process
// (as a board's picture does): its JSON form gives the size alone.

#include "core/Json.h"
#include "core/Result.h"

#include <QImage>
#include <QString>

namespace tovik {

struct ZoomSwitch {
    bool on = false;

    Json toJson() const;
    static Result<ZoomSwitch> fromJson(const Json& json);
};

struct BoardScreenRequest {
    QString board;

    Json toJson() const;
    static Result<BoardScreenRequest> fromJson(const Json& json);
};

struct BoardScreen {
    QImage picture; // physical pixels, opaque

    Json toJson() const;
    static Result<BoardScreen> fromJson(const Json& json);
};

} // namespace tovik
