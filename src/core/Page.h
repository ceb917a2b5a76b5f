#pragma once
// A page: the user-facing logic shown in one host window.
//
// A page owns its own state and reaches the host only through the bus and
// through the handle on its own window. Its view is embedded by the window
// host and lives exactly as long as the page.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace tovik {

class HostBus;
class PageWindow;

class Page : public QObject {
    Q_OBJECT
public:
    Page(PageWindow& window, HostBus& bus) : m_window(window), m_bus(bus) {}

    // The page's content; the page keeps ownership.
    virtual QWidget* view() = 0;

    // Whether the view draws no pixel at the moment, so that a transparent
    // window may show the window system's clear background instead of a frame.
    virtual bool drawsNothing() const { return false; }

protected:
    PageWindow& window() const { return m_window; }
    HostBus& bus() const { return m_bus; }

private:
    PageWindow& m_window;
    HostBus& m_bus;
};

// Builds the page served at a path ("/", "/motion-board.html"), or null.
using PageFactory =
    std::function<std::unique_ptr<Page>(const QString& path, PageWindow& window, HostBus& bus)>;

} // namespace tovik
