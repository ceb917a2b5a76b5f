#pragma once
// The macOS permissions the desktop-wide input hook needs, Accessibility and
// Input Monitoring: whether each is granted, and a button to ask the system
// for it. Checked each time the General tab is opened; nothing polls.

#include <QWidget>

#include <array>

class QPushButton;

namespace tovik {

struct PanelContext;

class PermissionSection : public QWidget {
    Q_OBJECT
public:
    enum Permission { Accessibility, InputMonitoring };

    explicit PermissionSection(PanelContext& ctx, QWidget* parent = nullptr);

    // Checks Accessibility, then Input Monitoring, showing each answer as it
    // arrives; a failed check ends the checks and leaves the rest not granted.
    void runChecks();

    bool isGranted(Permission permission) const { return m_granted[permission]; }
    QPushButton* button(Permission permission) const { return m_buttons[permission]; }

private:
    void check(int index);
    void request(Permission permission);
    void showGranted(Permission permission, bool granted);

    PanelContext& m_ctx;
    std::array<bool, 2> m_granted{};
    std::array<QPushButton*, 2> m_buttons{};
};

} // namespace tovik
