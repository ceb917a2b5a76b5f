// X11: shapes drawn on a board with the RENDER extension. The display server
// rasterises and blends the triangles; the toolkit's pixels come back from its
// server-side copy of the backing store (without MIT-SHM, Qt keeps one and
// flushes a window by copying from it), so a frame costs a few requests and
// no pixels on the socket. A still picture (the zoom's) goes to the server
// once, into a pixmap, and each frame the server scales the part shown onto
// the window with a transform on the pixmap's picture.

#include "platform/NativeWindow.h"

#include "ToolkitConnection.h"
#include "XcbHandles.h"
#include "core/DirectDrawing.h"
#include "core/DirectPicture.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/render.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace tovik::native {

namespace {

// The server's picture formats, asked for once.
struct RenderFormats {
    bool ok = false;
    xcb_render_pictformat_t alpha8 = 0;
    xcb_render_pictformat_t rgb24 = 0; // 0 when the server has none
    XcbReply<xcb_render_query_pict_formats_reply_t> reply;

    xcb_render_pictformat_t forVisual(xcb_visualid_t visual) const {
        for (auto screens = xcb_render_query_pict_formats_screens_iterator(reply.get());
             screens.rem; xcb_render_pictscreen_next(&screens)) {
            for (auto depths = xcb_render_pictscreen_depths_iterator(screens.data); depths.rem;
                 xcb_render_pictdepth_next(&depths)) {
                const xcb_render_pictvisual_t* visuals =
                    xcb_render_pictdepth_visuals(depths.data);
                for (int i = 0; i < xcb_render_pictdepth_visuals_length(depths.data); ++i) {
                    if (visuals[i].visual == visual)
                        return visuals[i].format;
                }
            }
        }
        return 0;
    }
};

RenderFormats queryFormats(xcb_connection_t* c) {
    RenderFormats f;
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_render_id);
    if (!ext || !ext->present)
        return f;
    // Solid fills came with version 0.10.
    XcbReply<xcb_render_query_version_reply_t> version(
        xcb_render_query_version_reply(c, xcb_render_query_version(c, 0, 11), nullptr));
    if (!version || (version->major_version == 0 && version->minor_version < 10))
        return f;
    f.reply.reset(xcb_render_query_pict_formats_reply(c, xcb_render_query_pict_formats(c), nullptr));
    if (!f.reply)
        return f;
    const xcb_render_pictforminfo_t* formats = xcb_render_query_pict_formats_formats(f.reply.get());
    for (int i = 0; i < xcb_render_query_pict_formats_formats_length(f.reply.get()); ++i) {
        const xcb_render_pictforminfo_t& info = formats[i];
        if (info.type == XCB_RENDER_PICT_TYPE_DIRECT && info.depth == 8 &&
            info.direct.alpha_mask == 0xff && info.direct.red_mask == 0 &&
            info.direct.green_mask == 0 && info.direct.blue_mask == 0) {
            f.alpha8 = info.id;
        }
        if (info.type == XCB_RENDER_PICT_TYPE_DIRECT && info.depth == 24 &&
            info.direct.alpha_mask == 0 && info.direct.red_mask == 0xff &&
            info.direct.red_shift == 16 && info.direct.green_mask == 0xff &&
            info.direct.green_shift == 8 && info.direct.blue_mask == 0xff &&
            info.direct.blue_shift == 0) {
            f.rgb24 = info.id;
        }
    }
    f.ok = f.alpha8 != 0;
    return f;
}

const RenderFormats& renderFormats(xcb_connection_t* c) {
    static const RenderFormats formats = queryFormats(c);
    return formats;
}

xcb_render_fixed_t fixed(double v) {
    return xcb_render_fixed_t(std::lround(v * 65536.0));
}

std::uint16_t channel(float v) {
    return std::uint16_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535.0f));
}

// A RENDER picture of the window, in its visual's format; 0 when there is none.
xcb_render_picture_t createWindowPicture(xcb_connection_t* c, xcb_window_t drawable) {
    const RenderFormats& formats = renderFormats(c);
    if (!formats.ok)
        return 0;
    XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, drawable), nullptr));
    const xcb_render_pictformat_t format = attributes ? formats.forVisual(attributes->visual) : 0;
    if (!format)
        return 0;
    const xcb_render_picture_t picture = xcb_generate_id(c);
    xcb_render_create_picture(c, picture, drawable, format, 0, nullptr);
    return picture;
}

// Whether a QImage's 32-bit pixels are the server's Z pixmap of depth 24 as
// they are: least significant byte first, 32 bits a pixel.
bool takesImagePixels(xcb_connection_t* c) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem;
         xcb_format_next(&formats)) {
        if (formats.data->depth == 24)
            return formats.data->bits_per_pixel == 32 && formats.data->scanline_pad == 32;
    }
    return false;
}

// A window's picture, drawn on by one owner with its own clip.
class WindowPicture {
public:
    WindowPicture(QWidget* window, xcb_connection_t* c) : m_window(window), m_c(c) {}

    ~WindowPicture() {
        // A picture goes with its window: free it only while the window lives.
        if (connected() && m_picture && m_window->internalWinId() == m_drawable) {
            xcb_render_free_picture(m_c, m_picture);
            xcb_flush(m_c);
        }
    }

    bool connected() const { return m_c && !xcb_connection_has_error(m_c); }

    // The window's picture, made again for a new native window; 0 when none.
    xcb_render_picture_t get() {
        const xcb_window_t drawable = xcb_window_t(m_window->internalWinId());
        if (!connected() || !drawable)
            return 0;
        if (drawable != m_drawable) {
            // The server freed the old window's picture with it.
            m_drawable = drawable;
            m_picture = createWindowPicture(m_c, drawable);
        }
        return m_picture;
    }

private:
    QWidget* m_window;
    xcb_connection_t* m_c;
    xcb_window_t m_drawable = 0;
    xcb_render_picture_t m_picture = 0;
};

void setClipRegion(xcb_connection_t* c, xcb_render_picture_t picture, const QRegion& clip,
                   std::vector<xcb_rectangle_t>& rects) {
    rects.clear();
    for (const QRect& r : clip) {
        rects.push_back({std::int16_t(r.x()), std::int16_t(r.y()), std::uint16_t(r.width()),
                         std::uint16_t(r.height())});
    }
    xcb_render_set_picture_clip_rectangles(c, picture, 0, 0, std::uint32_t(rects.size()),
                                           rects.data());
}

class X11DirectPicture final : public DirectPicture {
public:
    X11DirectPicture(QWidget* window, xcb_connection_t* c)
        : m_window(window), m_c(c), m_target(window, c) {}

    ~X11DirectPicture() override { drop(); }

    bool isReady() const override {
        const QWindow* handle = m_window->windowHandle();
        return m_window->isVisible() && handle && handle->isExposed() &&
               m_window->backingStore() && m_target.connected() &&
               const_cast<X11DirectPicture*>(this)->m_target.get() != 0;
    }

    bool hold(const QImage& picture) override {
        drop();
        const bool opaque32 = picture.format() == QImage::Format_RGB32 ||
                              picture.format() == QImage::Format_ARGB32_Premultiplied;
        if (!m_target.connected() || picture.isNull() || !opaque32 ||
            !renderFormats(m_c).rgb24 || !takesImagePixels(m_c))
            return false;
        const xcb_window_t drawable = xcb_window_t(m_window->internalWinId());
        if (!drawable)
            return false;
        m_pixmap = xcb_generate_id(m_c);
        xcb_create_pixmap(m_c, 24, m_pixmap, drawable, std::uint16_t(picture.width()),
                          std::uint16_t(picture.height()));
        const xcb_gcontext_t gc = xcb_generate_id(m_c);
        xcb_create_gc(m_c, gc, m_pixmap, 0, nullptr);
        // As many rows a request as the server takes.
        const std::size_t stride = std::size_t(picture.bytesPerLine());
        const std::size_t room = std::size_t(xcb_get_maximum_request_length(m_c)) * 4 - 64;
        const int rows = std::max(1, int(room / stride));
        for (int y = 0; y < picture.height(); y += rows) {
            const int n = std::min(rows, picture.height() - y);
            xcb_put_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_pixmap, gc,
                          std::uint16_t(picture.width()), std::uint16_t(n), 0, std::int16_t(y), 0,
                          24, std::uint32_t(stride * std::size_t(n)), picture.constScanLine(y));
        }
        xcb_free_gc(m_c, gc);
        m_source = xcb_generate_id(m_c);
        xcb_render_create_picture(m_c, m_source, m_pixmap, renderFormats(m_c).rgb24, 0, nullptr);
        m_smooth = -1;
        xcb_flush(m_c);
        return true;
    }

    void drop() override {
        if (!m_source)
            return;
        if (m_target.connected()) {
            xcb_render_free_picture(m_c, m_source);
            xcb_free_pixmap(m_c, m_pixmap);
            xcb_flush(m_c);
        }
        m_source = 0;
        m_pixmap = 0;
    }

    void draw(const QRectF& source, const QRect& target, bool smooth,
              const QRegion& clip) override {
        const xcb_render_picture_t window = m_target.get();
        if (!m_source || !window || target.isEmpty() || source.isEmpty())
            return;
        if (int(smooth) != m_smooth) {
            m_smooth = int(smooth);
            const char* filter = smooth ? "bilinear" : "nearest";
            xcb_render_set_picture_filter(m_c, m_source, std::uint16_t(std::strlen(filter)),
                                          filter, 0, nullptr);
        }
        // From the target's pixels to the picture's: the server samples the
        // source at each target pixel's centre, as the painter does.
        const double kx = source.width() / target.width();
        const double ky = source.height() / target.height();
        const xcb_render_transform_t transform{fixed(kx), 0, fixed(source.x()),
                                               0, fixed(ky), fixed(source.y()),
                                               0, 0, fixed(1)};
        xcb_render_set_picture_transform(m_c, m_source, transform);
        setClipRegion(m_c, window, clip, m_rects);
        xcb_render_composite(m_c, XCB_RENDER_PICT_OP_SRC, m_source, XCB_NONE, window, 0, 0, 0,
                             0, std::int16_t(target.x()), std::int16_t(target.y()),
                             std::uint16_t(target.width()), std::uint16_t(target.height()));
        xcb_flush(m_c);
    }

private:
    QWidget* m_window;
    xcb_connection_t* m_c;
    WindowPicture m_target;
    xcb_pixmap_t m_pixmap = 0;
    xcb_render_picture_t m_source = 0;
    int m_smooth = -1; // the filter set on m_source, -1 for none yet
    std::vector<xcb_rectangle_t> m_rects;
};

class X11DirectDrawing final : public DirectDrawing {
public:
    explicit X11DirectDrawing(QWidget* window)
        : m_window(window), m_c(toolkitConnection()), m_windowPicture(window, m_c),
          m_stillPicture(window, m_c) {}

    bool isReady() const override {
        const QWindow* handle = m_window->windowHandle();
        return m_window->isVisible() && handle && handle->isExposed() &&
               m_window->devicePixelRatioF() == 1.0 && m_window->backingStore() &&
               const_cast<X11DirectDrawing*>(this)->ensurePicture();
    }

    void restore(const QRect& area) override {
        // Qt copies the area from its server-side pixmap: no pixels are sent
        // unless it painted there since its last flush.
        m_window->backingStore()->flush(QRegion(area), m_window->windowHandle());
    }

    void clear(const QRect& area) override {
        const xcb_rectangle_t rect{std::int16_t(area.x()), std::int16_t(area.y()),
                                   std::uint16_t(area.width()), std::uint16_t(area.height())};
        xcb_render_set_picture_clip_rectangles(m_c, m_picture, 0, 0, 1, &rect);
        xcb_render_fill_rectangles(m_c, XCB_RENDER_PICT_OP_SRC, m_picture, {0, 0, 0, 0}, 1,
                                   &rect);
    }

    void setClip(const QRegion& clip) override { setClipRegion(m_c, m_picture, clip, m_rects); }

    void blendTriangles(TriangleMode mode, std::span<const QPointF> points,
                        const QColor& colour) override {
        if (points.size() < 3 || colour.alpha() == 0)
            return;
        m_points.clear();
        for (const QPointF& p : points)
            m_points.push_back({fixed(p.x()), fixed(p.y())});
        // RENDER's colours are premultiplied.
        const float a = colour.alphaF();
        const xcb_render_color_t premultiplied{channel(colour.redF() * a),
                                               channel(colour.greenF() * a),
                                               channel(colour.blueF() * a), channel(a)};
        const xcb_render_picture_t source = xcb_generate_id(m_c);
        xcb_render_create_solid_fill(m_c, source, premultiplied);
        const auto count = std::uint32_t(m_points.size());
        const xcb_render_pictformat_t mask = renderFormats(m_c).alpha8;
        if (mode == TriangleMode::Strip) {
            xcb_render_tri_strip(m_c, XCB_RENDER_PICT_OP_OVER, source, m_picture, mask, 0, 0,
                                 count, m_points.data());
        } else {
            xcb_render_tri_fan(m_c, XCB_RENDER_PICT_OP_OVER, source, m_picture, mask, 0, 0, count,
                               m_points.data());
        }
        xcb_render_free_picture(m_c, source);
    }

    void flush() override { xcb_flush(m_c); }

    DirectPicture* picture() override { return &m_stillPicture; }

private:
    bool ensurePicture() {
        m_picture = m_windowPicture.get();
        return m_picture != 0;
    }

    QWidget* m_window;
    xcb_connection_t* m_c; // Qt's own: requests stay in order with its flushes
    WindowPicture m_windowPicture;
    xcb_render_picture_t m_picture = 0; // m_windowPicture's, as isReady() found it
    X11DirectPicture m_stillPicture;
    std::vector<xcb_render_pointfix_t> m_points;
    std::vector<xcb_rectangle_t> m_rects;
};

} // namespace

std::unique_ptr<DirectDrawing> createDirectDrawing(QWidget* window) {
    return std::make_unique<X11DirectDrawing>(window);
}

} // namespace tovik::native
