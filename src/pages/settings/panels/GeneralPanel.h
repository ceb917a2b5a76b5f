#pragma once
// The General tab: on macOS the permission section, then the interface
// language and whether the application starts at login. Start at login is
// the state of the host's login-item service, not a settings field.

#include <QWidget>

namespace tovik {

struct PanelContext;
class PermissionSection;
class ToggleSwitch;

class GeneralPanel : public QWidget {
    Q_OBJECT
public:
    explicit GeneralPanel(PanelContext& ctx, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Reads the login item, then, on macOS, checks the permissions.
    void readStartAtLogin();
    void setStartAtLogin(bool on);
    void chooseLanguage(const QString& code);

    PanelContext& m_ctx;
    PermissionSection* m_permissions;
    ToggleSwitch* m_autoStart;
};

} // namespace tovik
