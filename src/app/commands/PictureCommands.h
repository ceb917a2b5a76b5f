#pragma once
// "save_board_picture" (core/bus/PictureMessages.h): a picture of a board's
// monitor, written to a new file in the pictures folder or put on the
// clipboard. The host chooses the file's place and name; a page only names
// its board and where the picture goes.

#include "core/Result.h"

#include <QImage>
#include <QString>

#include <functional>

namespace tovik {

class HostBus;
class ScreenCapture;
class WindowHost;

struct PictureTargets {
    // The folder for picture files, asked at every save (the user may move it).
    std::function<QString()> folder;
};

// The screen under the board, in physical pixels.
Result<QImage> screenUnder(const WindowHost& windows, ScreenCapture& screen, const QString& board);

void registerPictureCommands(HostBus& bus, const WindowHost& windows, ScreenCapture& screen,
                             PictureTargets targets);

} // namespace tovik
