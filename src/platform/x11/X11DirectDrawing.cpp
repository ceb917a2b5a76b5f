// X11: shapes drawn on a board with the RENDER extension. The display server
// rasterises and blends the triangles; the toolkit's pixels come back from its
// server-side copy of the backing store (without MIT-SHM, Qt keeps one and
// flushes a window by copying from it), so a frame costs a few requests and
// no pixels on the socket.

#include "platform/NativeWindow.h"

#include "XcbHandles.h"
#include "core/DirectDrawing.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/render.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tovik::native {

namespace {

xcb_connection_t* qtConnection() {
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The server's picture formats, asked for once.
struct RenderFormats {
    bool ok = false;
    xcb_render_pictformat_t alpha8 = 0;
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
            break;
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

class X11DirectDrawing final : public DirectDrawing {
public:
    explicit X11DirectDrawing(QWidget* window) : m_window(window), m_c(qtConnection()) {}

    ~X11DirectDrawing() override {
        // A picture goes with its window: free it only while the window lives.
        if (connected() && m_picture && m_window->internalWinId() == m_drawable) {
            xcb_render_free_picture(m_c, m_picture);
            xcb_flush(m_c);
        }
    }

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

    void setClip(const QRegion& clip) override {
        m_rects.clear();
        for (const QRect& r : clip) {
            m_rects.push_back({std::int16_t(r.x()), std::int16_t(r.y()), std::uint16_t(r.width()),
                               std::uint16_t(r.height())});
        }
        xcb_render_set_picture_clip_rectangles(m_c, m_picture, 0, 0, std::uint32_t(m_rects.size()),
                                               m_rects.data());
    }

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

private:
    bool connected() const { return m_c && !xcb_connection_has_error(m_c); }

    bool ensurePicture() {
        const xcb_window_t drawable = xcb_window_t(m_window->internalWinId());
        if (!connected() || !drawable)
            return false;
        if (drawable == m_drawable)
            return m_picture != 0;
        // A new native window: the server freed the old one's picture with it.
        m_drawable = drawable;
        m_picture = 0;
        const RenderFormats& formats = renderFormats(m_c);
        if (!formats.ok)
            return false;
        XcbReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            m_c, xcb_get_window_attributes(m_c, drawable), nullptr));
        const xcb_render_pictformat_t format =
            attributes ? formats.forVisual(attributes->visual) : 0;
        if (!format)
            return false;
        m_picture = xcb_generate_id(m_c);
        xcb_render_create_picture(m_c, m_picture, drawable, format, 0, nullptr);
        return true;
    }

    QWidget* m_window;
    xcb_connection_t* m_c; // Qt's own: requests stay in order with its flushes
    xcb_window_t m_drawable = 0;
    xcb_render_picture_t m_picture = 0;
    std::vector<xcb_render_pointfix_t> m_points;
    std::vector<xcb_rectangle_t> m_rects;
};

} // namespace

std::unique_ptr<DirectDrawing> createDirectDrawing(QWidget* window) {
    return std::make_unique<X11DirectDrawing>(window);
}

} // namespace tovik::native
