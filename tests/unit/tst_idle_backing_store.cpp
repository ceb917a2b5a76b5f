// A transparent window's backing store is given back once the window has
// been quiet, and only a buffer of clear pixels is given back.

#include "platform/NativeWindow.h"
#include "platform/common/IdleBackingStoreRelease.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>

using namespace tovik;

namespace {

qint64 anonymousRssKb() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

constexpr std::ptrdiff_t kBoardBytes = 1920 * 1080 * 4;
constexpr int kQuietMs = IdleBackingStoreRelease::kQuietMs;

} // namespace

class TestIdleBackingStore : public QObject {
    Q_OBJECT

private slots:
    void clearPagesGoBackAndReadAsClear() {
        auto buffer = std::make_unique<unsigned char[]>(kBoardBytes); // zeroed, so resident
        const qint64 before = anonymousRssKb();
        QVERIFY(native::releaseClearPages(buffer.get(), kBoardBytes));
        const qint64 after = anonymousRssKb();
        QVERIFY2(before - after > 6000, // of 8,100 kB
                 qPrintable(QString("%1 kB, then %2 kB").arg(before).arg(after)));
        QVERIFY(std::all_of(buffer.get(), buffer.get() + kBoardBytes,
                            [](unsigned char b) { return b == 0; }));
        buffer[kBoardBytes / 2] = 7; // still usable
        QCOMPARE(buffer[kBoardBytes / 2], 7);
    }

    void pixelsThatShowAreKept() {
        auto buffer = std::make_unique<unsigned char[]>(kBoardBytes);
        buffer[kBoardBytes - 1] = 0xff; // one visible pixel at the very end
        const qint64 before = anonymousRssKb();
        QVERIFY(!native::releaseClearPages(buffer.get(), kBoardBytes));
        QVERIFY(anonymousRssKb() - before > -1000);
        QCOMPARE(buffer[kBoardBytes - 1], 0xff);
        QVERIFY(!native::releaseClearPages(nullptr, kBoardBytes));
        QVERIFY(!native::releaseClearPages(buffer.get(), 100)); // less than a page
    }

    // Given back a quiet second after the last repaint, not while it repaints,
    // and not while the window is hidden.
    void releasedOnceQuiet() {
        QWidget window;
        window.resize(400, 300);
        QList<qint64> calls;
        QElapsedTimer clock;
        auto* watcher = new IdleBackingStoreRelease(&window, [&](QWidget*) {
            calls << clock.elapsed();
            return true;
        });
        clock.start();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE_WITH_TIMEOUT(calls.size(), 1, 10 * kQuietMs);
        QCOMPARE(watcher->releases(), 1);

        // Repainting every 100 ms for twice the quiet time: no release.
        clock.restart();
        calls.clear();
        for (int i = 0; i < 2 * kQuietMs / 100; ++i) {
            window.update();
            QTest::qWait(100);
        }
        const qint64 lastPaint = clock.elapsed();
        QCOMPARE(calls.size(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(calls.size(), 1, 10 * kQuietMs);
        QVERIFY(calls.first() >= lastPaint);
        QCOMPARE(watcher->releases(), 2);

        // A hidden window has no store to give back.
        window.update();
        window.hide();
        QTest::qWait(2 * kQuietMs);
        QCOMPARE(calls.size(), 1);
    }
};

QTEST_MAIN(TestIdleBackingStore)
#include "tst_idle_backing_store.moc"
