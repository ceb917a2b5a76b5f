#pragma once
// The settings page, shown in the window "console".

#include "pages/shared/Page.h"

#include <QWidget>

#include <memory>

namespace tovik {

class ConsolePage : public Page {
    Q_OBJECT
public:
    ConsolePage(PageWindow& window, HostBus& bus);
    ~ConsolePage() override;

    QWidget* view() override { return m_view.get(); }

private:
    std::unique_ptr<QWidget> m_view;
};

} // namespace tovik
