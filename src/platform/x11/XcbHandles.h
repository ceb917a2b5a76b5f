#pragma once
// RAII owners for xcb handles.

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace tovik {

class XcbConnection {
public:
    explicit XcbConnection(const char* display = nullptr)
        : m_connection(xcb_connect(display, &m_screen)) {}
    ~XcbConnection() { xcb_disconnect(m_connection); }
    XcbConnection(const XcbConnection&) = delete;
    XcbConnection& operator=(const XcbConnection&) = delete;

    bool isOk() const { return m_connection && !xcb_connection_has_error(m_connection); }
    xcb_connection_t* get() const { return m_connection; }
    int screenNumber() const { return m_screen; }

private:
    int m_screen = 0;
    xcb_connection_t* m_connection;
};

// Replies and errors that xcb allocates with malloc.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

} // namespace tovik
