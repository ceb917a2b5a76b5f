#pragma once
// The settings page's one message area: an alert of the message's severity
// with a close button, anchored at the top right of the page. A new message
// replaces the one showing (there is no queue). It closes when its display
// time has passed, when its close button is pressed, or when the user presses
// a mouse button anywhere else in the page.
//
// Every message is also written as one information line of the page's
// console, "Notice (<severity>): <message>".

#include "pages/settings/Notifier.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QToolButton;

namespace tovik {

QString severityName(Severity severity);

class Snackbar : public QWidget, public Notifier {
    Q_OBJECT
public:
    static constexpr int kMargin = 24;

    // Floats over `page`, which it watches for clicks elsewhere.
    explicit Snackbar(QWidget* page);
    ~Snackbar() override;

    void notify(const QString& message, Severity severity = Severity::Info,
                int displayMs = kDefaultNoticeMs) override;
    void close();

    bool isOpen() const { return m_open; }
    QString message() const { return m_message; }
    Severity severity() const { return m_severity; }
    int displayMs() const { return m_displayMs; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    QWidget* m_page;
    QLabel* m_text;
    QToolButton* m_close;
    QTimer m_timer;
    bool m_open = false;
    QString m_message;
    Severity m_severity = Severity::Info;
    int m_displayMs = kDefaultNoticeMs;
};

} // namespace tovik
