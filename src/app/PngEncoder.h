#pragma once
// A fast PNG encoder for screen pictures: 8-bit RGB, no filter, zlib's
// fastest level, the rows deflated in two halves at once (as pigz does: the
// halves are independent deflate blocks joined into one zlib stream). A 4K
// screen costs about half of what the general encoder with libpng's
// filter search costs, for files of about the same size.

#include "core/Result.h"

#include <QImage>

class QIODevice;

namespace tovik {

// Writes `picture` (alpha, if any, is dropped) as a PNG file to `out`.
Status writePng(const QImage& picture, QIODevice& out);

} // namespace tovik
