#pragma once
// Global shortcuts of a Wayland session, from the desktop portal
// (org.freedesktop.portal.GlobalShortcuts on the session bus): on XWayland a
// key grab fires only while an X11 window has the focus.
//
// The key grabs of the service handed in stay in force until the portal has
// bound the shortcuts, and take over again for good when the portal is not
// there, refuses, or leaves the bus; the log says so once. A portal session
// binds its shortcuts once only: a change closes the session and binds the
// whole set in a new one, every change of one turn of the event loop
// together. Each shortcut's id is its trigger ("ALT+grave"); Activated is its
// press, Deactivated its release.

#include "core/Accelerator.h"
#include "core/GlobalShortcuts.h"

#include <QDBusConnection>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QDBusMessage;
class QVariant;

namespace tovik {

class PortalGlobalShortcuts : public GlobalShortcuts {
    Q_OBJECT
public:
    // `appId` names the desktop file ("com.zelkat.tovik").
    PortalGlobalShortcuts(std::unique_ptr<GlobalShortcuts> grabs, QDBusConnection bus,
                          QString appId, QObject* parent = nullptr);
    ~PortalGlobalShortcuts() override;

    Status registerShortcut(const QString& accelerator) override;
    Status unregisterShortcut(const QString& accelerator) override;
    bool isRegistered(const QString& accelerator) const override;

private slots:
    // QtDBus delivers bus signals to slots named by their signature only.
    void onResponse(const QDBusMessage& message);
    void onActivated(const QDBusMessage& message);
    void onDeactivated(const QDBusMessage& message);

private:
    enum class Mode { Waiting, Portal, Grabs };
    enum class Step { None, Session, Bind }; // the request whose Response is awaited
    struct Shortcut {
        QString accelerator; // as registered
        Accelerator parsed;
        QString trigger;
    };

    void registerApp();
    void askVersion();
    void watchPortal();
    void scheduleBind();
    void bind();
    void createSession();
    void bindShortcuts();
    void onBound(const QVariant& bound);
    void request(Step step, const QDBusMessage& call, const QString& token);
    QString nextRequestToken();
    void forgetRequest();
    void closeSession();
    void fallBack(const QString& reason);
    void onActive(const QDBusMessage& message, ShortcutState state);
    std::optional<size_t> indexOf(const Accelerator& accelerator) const;

    std::unique_ptr<GlobalShortcuts> m_grabs;
    QDBusConnection m_bus;
    QString m_appId;
    Mode m_mode = Mode::Waiting;
    bool m_portalFound = false;
    Step m_step = Step::None;
    bool m_bindQueued = false;
    bool m_changedMeanwhile = false; // the set changed while a bind was under way
    unsigned m_tokens = 0;
    QString m_requestPath;
    QString m_session;
    std::vector<Shortcut> m_shortcuts;
};

} // namespace tovik
