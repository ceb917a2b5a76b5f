#pragma once
// The window host on Qt: QWidget windows and QScreen monitors.

#include "platform/WindowHost.h"

#include "core/Page.h"

#include <QPointer>

class QScreen;

#include <map>

namespace tovik {

class HostBus;
class QtHostWindow;

class QtWindowHost : public WindowHost {
    Q_OBJECT
public:
    QtWindowHost(HostBus& bus, PageFactory pages, QObject* parent = nullptr);
    ~QtWindowHost() override;

    Result<std::vector<Monitor>> monitors() const override;
    std::vector<QString> windowLabels() const override;
    HostWindow* window(const QString& label) const override;
    Result<HostWindow*> createWindow(const WindowAttributes& attributes) override;

private:
    void watchScreen(QScreen* screen);

    HostBus& m_bus;
    PageFactory m_pages;
    std::map<QString, QPointer<QtHostWindow>> m_windows;
};

} // namespace tovik
