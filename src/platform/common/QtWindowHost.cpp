#include "QtWindowHost.h"

#include "QtHostWindow.h"
#include "ScreenGeometry.h"

#include <QGuiApplication>
#include <QScreen>

#include <utility>

namespace tovik {

QtWindowHost::QtWindowHost(HostBus& bus, PageFactory pages, QObject* parent)
    : WindowHost(parent), m_bus(bus), m_pages(std::move(pages)) {
    auto* app = qGuiApp;
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watchScreen(screen);
        emit monitorsChanged();
    });
    connect(app, &QGuiApplication::screenRemoved, this, &WindowHost::monitorsChanged);
    connect(app, &QGuiApplication::primaryScreenChanged, this, &WindowHost::monitorsChanged);
    for (QScreen* screen : QGuiApplication::screens())
        watchScreen(screen);
}

QtWindowHost::~QtWindowHost() {
    // A deleted window erases itself from m_windows: iterate over a copy.
    const auto windows = std::exchange(m_windows, {});
    for (const auto& [label, window] : windows)
        delete window.data();
}

void QtWindowHost::watchScreen(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, &WindowHost::monitorsChanged);
}

Result<std::vector<Monitor>> QtWindowHost::monitors() const {
    if (QGuiApplication::screens().isEmpty())
        return Error{QStringLiteral("no monitor is available")};
    return currentMonitors();
}

std::vector<QString> QtWindowHost::windowLabels() const {
    std::vector<QString> labels;
    for (const auto& [label, window] : m_windows) {
        if (window)
            labels.push_back(label);
    }
    return labels;
}

HostWindow* QtWindowHost::window(const QString& label) const {
    const auto it = m_windows.find(label);
    return it == m_windows.end() ? nullptr : it->second.data();
}

Result<HostWindow*> QtWindowHost::createWindow(const WindowAttributes& attributes) {
    if (window(attributes.label))
        return Error{QStringLiteral("a window with label `%1` already exists")
                         .arg(attributes.label)};

    auto* created = new QtHostWindow(attributes);
    const QString label = attributes.label;
    m_windows[label] = created;
    // A closed window is gone at once, although Qt deletes it a moment later.
    auto forget = [this, label, created] {
        const auto it = m_windows.find(label);
        if (it != m_windows.end() && (it->second.isNull() || it->second == created))
            m_windows.erase(it);
    };
    connect(created, &QtHostWindow::closed, this, forget);
    connect(created, &QObject::destroyed, this, forget);
    connect(created, &QtHostWindow::closeRequested, this,
            [this, label](bool* cancel) { emit closeRequested(label, cancel); });

    if (m_pages)
        created->setPage(m_pages(attributes.page, *created, m_bus));
    if (attributes.visible)
        created->QWidget::show(); // a new window shows without fail
    return static_cast<HostWindow*>(created);
}

} // namespace tovik
