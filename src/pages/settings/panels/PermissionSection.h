#pragma once
// The macOS permissions the desktop-wide input hook needs, Accessibility and
// Input Monitoring, and the one the sheet's pictures need, Screen Recording:
// whether each is granted, and a button to ask the system for it. Checked each
// time the General tab is opened; nothing polls.

#include <QWidget>

#include <array>

class QPushButton;

namespace tovik {

struct PanelContext;

class PermissionSection : public QWidget {
    Q_OBJECT
public:
    enum Permission { Accessibility, InputMonitoring, ScreenRecording };

    explicit PermissionSection(PanelContext& ctx, QWidget* parent = nullptr);

    // Checks Accessibility, Input Monitoring, Screen Recording, showing each answer as it
    // arrives; a failed check ends the checks and leaves the rest not granted.
    void runChecks();

    bool isGranted(Permission permission) const { return m_granted[permission]; }
    QPushButton* button(Permission permission) const { return m_buttons[permission]; }

private:
    void check(int index);
    void request(Permission permission);
    void showGranted(Permission permission, bool granted);

    PanelContext& m_ctx;
    std::array<bool, 3> m_granted{};
    std::array<QPushButton*, 3> m_buttons{};
};

} // namespace tovik
