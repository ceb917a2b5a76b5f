#include "app/PngEncoder.h"

#include <QByteArray>
#include <QIODevice>

#include <zlib.h>

#include <array>
#include <cstring>
#include <future>
#include <vector>

namespace tovik {
namespace {

// Deflated rows of one part of the picture.
struct Part {
    QByteArray deflated;
    uLong adler = 1; // of the part's filtered bytes, for the stream's trailer
    uLong length = 0;
    bool ok = false;
};

void putBigEndian(uchar* at, quint32 value) {
    at[0] = uchar(value >> 24);
    at[1] = uchar(value >> 16);
    at[2] = uchar(value >> 8);
    at[3] = uchar(value);
}

// zlib's header for a 32 KB window at its fastest level.
constexpr std::array<char, 2> kZlibHeader{0x78, 0x01};

// The rows [first, end) as PNG scanlines (filter byte 0, then R, G, B), as
// raw deflate blocks. The last part ends the stream; any other ends on a byte
// boundary (a sync flush), so that the parts join into one stream.
Part deflateRows(const QImage& rgb32, int first, int end, bool isLast) {
    Part part;
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return part;
    const int width = rgb32.width();
    std::vector<uchar> line(size_t(1 + 3 * width));
    std::array<uchar, 1 << 16> out;
    bool ok = true;
    for (int y = first; y < end && ok; ++y) {
        const auto* pixel = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
        uchar* to = line.data() + 1;
        for (int x = 0; x < width; ++x, to += 3) {
            to[0] = uchar(qRed(pixel[x]));
            to[1] = uchar(qGreen(pixel[x]));
            to[2] = uchar(qBlue(pixel[x]));
        }
        part.adler = adler32(part.adler, line.data(), uInt(line.size()));
        part.length += uLong(line.size());
        z.next_in = line.data();
        z.avail_in = uInt(line.size());
        const int flush = y + 1 < end ? Z_NO_FLUSH : (isLast ? Z_FINISH : Z_SYNC_FLUSH);
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            const int status = deflate(&z, flush);
            ok = status != Z_STREAM_ERROR;
            part.deflated.append(reinterpret_cast<const char*>(out.data()),
                                 qsizetype(out.size() - z.avail_out));
        } while (ok && z.avail_out == 0);
    }
    deflateEnd(&z);
    part.ok = ok;
    return part;
}

class ChunkWriter {
public:
    explicit ChunkWriter(QIODevice& out) : m_out(out) {}

    bool write(const char type[4], const char* data, quint32 length) {
        uchar head[8];
        putBigEndian(head, length);
        std::memcpy(head + 4, type, 4);
        uLong crc = crc32(0L, head + 4, 4);
        if (length > 0)
            crc = crc32(crc, reinterpret_cast<const Bytef*>(data), length);
        uchar tail[4];
        putBigEndian(tail, quint32(crc));
        return put(reinterpret_cast<const char*>(head), 8) && put(data, length) &&
               put(reinterpret_cast<const char*>(tail), 4);
    }

private:
    bool put(const char* data, qint64 length) {
        return length == 0 || m_out.write(data, length) == length;
    }
    QIODevice& m_out;
};

} // namespace

Status writePng(const QImage& picture, QIODevice& out) {
    if (picture.isNull())
        return Error{QStringLiteral("there is no picture")};
    const QImage rgb32 =
        picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
            ? picture
            : picture.convertToFormat(QImage::Format_RGB32);
    const int height = rgb32.height();
    const int middle = height / 2;
    // The lower half on another thread while this one deflates the upper.
    auto lower =
        std::async(std::launch::async, deflateRows, std::cref(rgb32), middle, height, true);
    const Part upper = deflateRows(rgb32, 0, middle, false);
    const Part rest = lower.get();
    if (!upper.ok || !rest.ok)
        return Error{QStringLiteral("the picture could not be compressed")};

    uchar trailer[4];
    putBigEndian(trailer, quint32(adler32_combine(upper.adler, rest.adler, z_off_t(rest.length))));

    std::array<uchar, 13> header{};
    putBigEndian(header.data(), quint32(rgb32.width()));
    putBigEndian(header.data() + 4, quint32(height));
    header[8] = 8; // bits per channel
    header[9] = 2; // RGB
    ChunkWriter chunks(out);
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    QByteArray data = QByteArray(kZlibHeader.data(), 2) + upper.deflated + rest.deflated;
    data.append(reinterpret_cast<const char*>(trailer), 4);
    const bool written = out.write(kSignature, 8) == 8 &&
                         chunks.write("IHDR", reinterpret_cast<const char*>(header.data()), 13) &&
                         chunks.write("IDAT", data.constData(), quint32(data.size())) &&
                         chunks.write("IEND", nullptr, 0);
    if (!written)
        return Error{out.errorString()};
    return Status::ok();
}

} // namespace tovik
