#pragma once
// Small reads of atoms and window properties on an xcb connection, shared by
// the services that look at the focused window.

#include "platform/x11/XcbHandles.h"

#include <QtGlobal>

#include <cstring>
#include <optional>

namespace tovik {

// The atom named `name`; XCB_ATOM_NONE when it cannot be had (or, with
// `onlyIfExists`, when no client made it yet).
inline xcb_atom_t internAtom(xcb_connection_t* c, const char* name, bool onlyIfExists) {
    XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, onlyIfExists, quint16(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_ATOM_NONE;
}

inline XcbReply<xcb_get_property_reply_t> windowProperty(xcb_connection_t* c, xcb_window_t window,
                                                         xcb_atom_t name, xcb_atom_t type,
                                                         uint32_t words) {
    return XcbReply<xcb_get_property_reply_t>(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, name, type, 0, words), nullptr));
}

// The process `window` itself names in its _NET_WM_PID (`pidAtom`).
inline std::optional<qint64> processOf(xcb_connection_t* c, xcb_window_t window,
                                       xcb_atom_t pidAtom) {
    if (pidAtom == XCB_ATOM_NONE)
        return std::nullopt;
    const auto reply = windowProperty(c, window, pidAtom, XCB_ATOM_CARDINAL, 1);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4)
        return std::nullopt;
    return qint64(*static_cast<const quint32*>(xcb_get_property_value(reply.get())));
}

} // namespace tovik
