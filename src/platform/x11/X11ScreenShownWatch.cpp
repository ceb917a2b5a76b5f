// X11: the screen's changes as a DAMAGE object on the root window reports
// them. The object is made on Qt's own connection right after the window's
// flush, and the server carries out a connection's requests in order: every
// change it reports came after that frame. The screen is the root's, where a
// compositor draws; a redirected window's own drawing is not reported there,
// so with a compositor a report is a frame the compositor showed after the
// window's flush.

#include "platform/NativeWindow.h"

#include "ToolkitConnection.h"
#include "XcbHandles.h"
#include "core/ScreenShownWatch.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <xcb/damage.h>

#include <optional>

namespace tovik::native {
namespace {

// The first event number of DAMAGE on `c`, asked for once; none without it.
std::optional<std::uint8_t> damageEvents(xcb_connection_t* c) {
    static const std::optional<std::uint8_t> first = [c]() -> std::optional<std::uint8_t> {
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_damage_id);
        if (!ext || !ext->present)
            return std::nullopt;
        // The protocol wants the version asked before any other request.
        XcbReply<xcb_damage_query_version_reply_t> version(
            xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
        if (!version)
            return std::nullopt;
        return ext->first_event;
    }();
    return first;
}

class X11ScreenShownWatch final : public ScreenShownWatch, public QAbstractNativeEventFilter {
public:
    X11ScreenShownWatch(QWidget* window, xcb_connection_t* c, std::uint8_t firstEvent)
        : m_window(window), m_c(c), m_notify(std::uint8_t(firstEvent + XCB_DAMAGE_NOTIFY)) {
        m_latest.setSingleShot(true);
        QObject::connect(&m_latest, &QTimer::timeout, [this] { finish(); });
    }

    ~X11ScreenShownWatch() override { stop(); }

    void whenShown(const QRegion& area, int latestMs, std::function<void()> shown) override {
        stop();
        m_shown = std::move(shown);
        m_latest.start(latestMs);
        const xcb_window_t window = m_window ? xcb_window_t(m_window->internalWinId()) : 0;
        if (!window || area.isEmpty() || xcb_connection_has_error(m_c))
            return; // the timer tells
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        m_damage = xcb_generate_id(m_c);
        m_created = std::uint16_t(
            xcb_damage_create(m_c, m_damage, root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES)
                .sequence);
        qApp->installNativeEventFilter(this);
        // Where the window's origin is on the root window.
        XcbReply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
            m_c, xcb_translate_coordinates(m_c, window, root, 0, 0), nullptr));
        if (!origin) {
            stop();
            m_latest.start(latestMs);
            return;
        }
        m_waiting = area.translated(origin->dst_x, origin->dst_y);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (!m_damage || type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != m_notify)
            return false;
        const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
        if (notify->damage != m_damage)
            return false;
        // A new object on a window reports the whole window at once: that
        // is no change of the screen. (A change reported with it is missed,
        // and the longest wait tells.)
        if (notify->sequence == m_created)
            return true;
        m_waiting -= QRect(notify->area.x, notify->area.y, notify->area.width, notify->area.height);
        if (m_waiting.isEmpty())
            m_latest.start(0); // told from the event loop, not inside Qt's event handling
        return true;
    }

private:
    void stop() {
        m_latest.stop();
        if (!m_damage)
            return;
        qApp->removeNativeEventFilter(this);
        if (!xcb_connection_has_error(m_c)) {
            xcb_damage_destroy(m_c, m_damage);
            xcb_flush(m_c);
        }
        m_damage = 0;
    }

    void finish() {
        stop();
        if (auto shown = std::exchange(m_shown, nullptr))
            shown();
    }

    QPointer<QWidget> m_window;
    xcb_connection_t* m_c;
    std::uint8_t m_notify;
    xcb_damage_damage_t m_damage = 0;
    std::uint16_t m_created = 0; // the sequence number of the object's creation
    QRegion m_waiting; // what of the area the screen has not changed yet, on the root
    QTimer m_latest;
    std::function<void()> m_shown;
};

} // namespace

std::unique_ptr<ScreenShownWatch> createScreenShownWatch(QWidget* window) {
    xcb_connection_t* c = toolkitConnection();
    const std::optional<std::uint8_t> events = c ? damageEvents(c) : std::nullopt;
    if (!events)
        return nullptr;
    return std::make_unique<X11ScreenShownWatch>(window, c, *events);
}

} // namespace tovik::native
