#pragma once
// A note at the foot of the General tab, in a Wayland session only: what works
// on XWayland, what does not, and how to bind the drawing toggle to a key in
// the common desktops, since the key grab fires only over X11 windows.

#include <QLabel>

namespace tovik {

class Catalogue;

class WaylandNotice : public QLabel {
    Q_OBJECT
public:
    explicit WaylandNotice(const Catalogue& catalogue, QWidget* parent = nullptr);
};

} // namespace tovik
