#pragma once
// Where the pictures of the boards go: the user's pictures folder (XDG
// "PICTURES" on Linux, ~/Pictures on macOS), a "Tovik" folder inside it, and
// a new file "tovik-YYYYMMDD-HHMMSS.png" named by the local time. A name
// already taken gets "-2", "-3"... before ".png"; no file is ever replaced.

#include "core/Result.h"

#include <QDateTime>
#include <QImage>
#include <QString>

namespace tovik {

// The folder the pictures go in (it may not exist yet).
QString picturesFolder();

// The file name for a picture taken at `time`, the `attempt`th try of that
// second (1 for the plain name).
QString pictureFileName(const QDateTime& time, int attempt = 1);

// Writes `picture` as a PNG file into `folder` (made if missing) under the
// first free name for `time`; returns the file's path. The file is created
// exclusively, so a name taken meanwhile, even by a link, moves on to the next;
// readable by this user alone, and only in a folder this user owns (a link
// to it included, if the link is the user's too).
Result<QString> writePictureFile(const QImage& picture, const QString& folder,
                                 const QDateTime& time);

} // namespace tovik
