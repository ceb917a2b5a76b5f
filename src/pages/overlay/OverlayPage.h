#pragma once
// What every motion board shows.

#include "pages/shared/Page.h"

#include <QWidget>

#include <memory>

namespace tovik {

class OverlayPage : public Page {
    Q_OBJECT
public:
    OverlayPage(PageWindow& window, HostBus& bus);
    ~OverlayPage() override;

    QWidget* view() override { return m_view.get(); }

private:
    std::unique_ptr<QWidget> m_view;
    bool m_clickThrough = true;
};

} // namespace tovik
