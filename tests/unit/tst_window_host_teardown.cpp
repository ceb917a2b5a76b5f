// The Qt window host at the end of the run: destroying it closes every window
// it still holds, each window erasing itself from the host as it goes.

#include "core/bus/HostBus.h"
#include "platform/common/QtWindowHost.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

using namespace tovik;

class TestWindowHostTeardown : public QObject {
    Q_OBJECT

private slots:
    void destroyingTheHostDeletesEveryWindow() {
        HostBus bus;
        auto host = std::make_unique<QtWindowHost>(bus, PageFactory());
        QList<QPointer<QObject>> windows;
        for (const char* label : {"console", "motion-board-0", "motion-board-1", "motion-board-2"}) {
            WindowAttributes attributes;
            attributes.label = label;
            attributes.title = label;
            const auto created = host->createWindow(attributes);
            QVERIFY(created);
            windows << dynamic_cast<QObject*>(created.value());
        }
        QCOMPARE(host->windowLabels().size(), std::size_t(4));
        host.reset();
        for (const auto& window : windows)
            QVERIFY(window.isNull());
    }
};

QTEST_MAIN(TestWindowHostTeardown)
#include "tst_window_host_teardown.moc"
