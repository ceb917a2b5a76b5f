#pragma once
// The Keyboard tab's list of excluded applications (window classes during
// whose focus nothing is echoed): one line per class with a button that
// removes it, and a button that adds the application that had the focus
// before the settings window ("last_foreign_app" from the host).
//
// The row stores nothing itself: it tells the panel the list the user made.

#include <QStringList>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace tovik {

class Catalogue;
class HostBus;

class ExcludedAppsRow : public QWidget {
    Q_OBJECT
public:
    ExcludedAppsRow(HostBus& bus, const Catalogue& catalogue, QWidget* parent = nullptr);

    void showApps(const QStringList& apps);
    const QStringList& apps() const { return m_apps; }

signals:
    void edited(const QStringList& apps);
    // The add button found no other application to add.
    void nothingToAdd();

private:
    void addLastFocused();
    void remove(const QString& app);

    HostBus& m_bus;
    const Catalogue& m_catalogue;
    QStringList m_apps;
    QVBoxLayout* m_entries = nullptr;
    QPushButton* m_add = nullptr;
};

} // namespace tovik
