#include "FakeWindowHost.h"

namespace tovik {

Status FakeWindow::record(const QString& operation, bool* flag, bool value) {
    const bool on = flag ? value : true;
    operations << (flag ? QStringLiteral("%1 %2").arg(operation, on ? "on" : "off") : operation);
    if (const auto it = failing.find(operation); it != failing.end())
        return Error{it->second};
    if (flag)
        *flag = value;
    return Status::ok();
}

Status FakeWindow::setOuterPosition(QPoint p) {
    operations << QStringLiteral("position %1,%2").arg(p.x()).arg(p.y());
    if (const auto it = failing.find("position"); it != failing.end())
        return Error{it->second};
    position = p;
    return Status::ok();
}

Status FakeWindow::setInnerSize(QSize s) {
    operations << QStringLiteral("size %1x%2").arg(s.width()).arg(s.height());
    if (const auto it = failing.find("size"); it != failing.end())
        return Error{it->second};
    size = s;
    return Status::ok();
}

void FakeWindow::close() {
    operations << QStringLiteral("close");
    if (onClose)
        onClose(m_label); // destroys this window
}

Result<std::vector<Monitor>> FakeWindowHost::monitors() const {
    if (!monitorError.isEmpty())
        return Error{monitorError};
    return monitorList;
}

std::vector<QString> FakeWindowHost::windowLabels() const {
    std::vector<QString> labels;
    for (const auto& [label, window] : m_windows)
        labels.push_back(label);
    return labels;
}

HostWindow* FakeWindowHost::window(const QString& label) const { return fakeWindow(label); }

FakeWindow* FakeWindowHost::fakeWindow(const QString& label) const {
    const auto it = m_windows.find(label);
    return it == m_windows.end() ? nullptr : it->second.get();
}

FakeWindow* FakeWindowHost::addWindow(const QString& label) {
    auto window = std::make_unique<FakeWindow>(label);
    window->onClose = [this](const QString& l) { m_windows.erase(l); };
    FakeWindow* raw = window.get();
    m_windows[label] = std::move(window);
    return raw;
}

Result<HostWindow*> FakeWindowHost::createWindow(const WindowAttributes& attributes) {
    created.push_back(attributes);
    if (!createError.isEmpty())
        return Error{createError};
    if (m_windows.count(attributes.label))
        return Error{QStringLiteral("a window with label `%1` already exists")
                         .arg(attributes.label)};
    FakeWindow* window = addWindow(attributes.label);
    window->visible = attributes.visible;
    window->failing = newWindowFailures;
    return static_cast<HostWindow*>(window);
}

} // namespace tovik
