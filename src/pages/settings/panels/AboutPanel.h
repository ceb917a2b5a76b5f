#pragma once
// The panel of the About tab: the application's icon, its name and version
// as the host gives them, and buttons that open the web site and a message
// to the feedback address.

#include <QWidget>

class QIcon;
class QLabel;
class QPushButton;

namespace tovik {

struct PanelContext;

class AboutPanel : public QWidget {
    Q_OBJECT
public:
    static inline const QString kUnknown = QStringLiteral("...");

    explicit AboutPanel(PanelContext& ctx, QWidget* parent = nullptr);

    QString name() const;
    QString versionLine() const;

private:
    QPushButton* linkButton(const QString& key, const QIcon& icon, const QString& styleSheet,
                            const QString& address);
    void arrange(QPushButton* website, QPushButton* contact);
    void askHost();
    void showName(const QString& name);
    void showVersion(const QString& version);
    void open(const QString& address);

    PanelContext& m_ctx;
    QLabel* m_icon;
    QLabel* m_name;
    QLabel* m_version;
};

} // namespace tovik
