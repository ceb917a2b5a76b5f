#pragma once
// An X server of the test's own: Xvfb picks a free display number and writes
// it to the given fd, so that parallel runs never share one.

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace tovik {

class PrivateXvfb {
public:
    ~PrivateXvfb() {
        if (m_process.state() == QProcess::Running) {
            m_process.terminate();
            m_process.waitForFinished(5000);
        }
    }

    static bool available() { return !QStandardPaths::findExecutable("Xvfb").isEmpty(); }

    // Starts the server; a test's failure when it does not come up.
    void start() {
        m_process.start(QStandardPaths::findExecutable("Xvfb"),
                        {"-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0",
                         "640x480x24"});
        QVERIFY(m_process.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(m_process.canReadLine() || m_process.state() != QProcess::Running,
                                 20000);
        const QByteArray number = m_process.readLine().trimmed();
        QVERIFY2(!number.isEmpty(), "Xvfb did not start");
        m_display = ":" + number;
    }

    const QByteArray& display() const { return m_display; } // ":N"

private:
    QProcess m_process;
    QByteArray m_display;
};

} // namespace tovik
