#pragma once
// Ending on a signal the way the tray's quit ends: the event loop returns,
// every destructor runs (shortcut grabs, tray icon, instance lock, pending
// settings writes), and the process exits with status 0.

#include <QObject>

class QSocketNotifier;

namespace tovik {

class QuitSignals : public QObject {
    Q_OBJECT
public:
    // SIGTERM, SIGINT and SIGHUP leave the running event loop from now on;
    // one that comes before the loop runs is acted on when it starts.
    explicit QuitSignals(QObject* parent = nullptr);
    // The default actions are back once this is gone.
    ~QuitSignals() override;

private:
    void drain();

    int m_readFd = -1;
    QSocketNotifier* m_notifier = nullptr;
};

// A write to a pipe whose reader is gone fails with EPIPE instead of killing
// the process.
void surviveBrokenPipes();

} // namespace tovik
