// The screen straight from the root window: one GetImage of the area, whose
// reply (four bytes a pixel on a 24- or 32-bit root) becomes the picture
// without a copy. With a compositor the root shows what the compositor
// painted, so the boards are in it as the user sees them. Other depths go
// through Qt's grab.

#include "platform/ScreenCapture.h"

#include "XcbHandles.h"

#include "platform/common/QtScreenCapture.h"

#include <QGuiApplication>

namespace tovik {
namespace {

class X11ScreenCapture : public ScreenCapture {
public:
    Result<QImage> grab(const QRect& area) override {
        const auto* x11 =
            qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t* c = x11 ? x11->connection() : nullptr;
        if (!c || xcb_connection_has_error(c))
            return Error{QStringLiteral("no connection to the display")};
        if (area.isEmpty())
            return Error{QStringLiteral("nothing to take")};
        const xcb_setup_t* setup = xcb_get_setup(c);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
        if (!screen || (screen->root_depth != 24 && screen->root_depth != 32) ||
            setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
            return m_fallback.grab(area);

        xcb_generic_error_t* error = nullptr;
        XcbReply<xcb_get_image_reply_t> reply(xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, qint16(area.x()),
                          qint16(area.y()), quint16(area.width()), quint16(area.height()), ~0u),
            &error));
        XcbReply<xcb_generic_error_t> errorOwner(error);
        if (!reply)
            return Error{QStringLiteral("the display refused to give the screen (X error %1)")
                             .arg(error ? error->error_code : 0)};
        const int bytes = xcb_get_image_data_length(reply.get());
        const qsizetype stride = qsizetype(area.width()) * 4;
        if (bytes < stride * area.height())
            return m_fallback.grab(area); // not four bytes a pixel
        uchar* data = xcb_get_image_data(reply.get());
        // A 24-bit root leaves the fourth byte undefined; Qt's RGB32 wants it opaque.
        auto* pixel = reinterpret_cast<quint32*>(data);
        for (qsizetype i = 0, n = qsizetype(area.width()) * area.height(); i < n; ++i)
            pixel[i] |= 0xff000000u;
        // The image keeps the reply and frees it with itself.
        xcb_get_image_reply_t* owned = reply.release();
        QImage image(
            data, area.width(), area.height(), stride, QImage::Format_RGB32,
            [](void* r) { std::free(r); }, owned);
        return image;
    }

private:
    QtScreenCapture m_fallback;
};

} // namespace

std::unique_ptr<ScreenCapture> native::createScreenCapture() {
    return std::make_unique<X11ScreenCapture>();
}

} // namespace tovik
