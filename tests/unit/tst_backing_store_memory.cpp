// A window's backing store memory goes back to the system: a transparent
// window's once it has been quiet, and then only a buffer of clear pixels; a
// hidden window's whatever it held, the window painted whole when it shows.

#include "platform/NativeWindow.h"
#include "platform/common/HiddenBackingStoreRelease.h"
#include "platform/common/IdleBackingStoreRelease.h"

#include <QBackingStore>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>

#include <sys/resource.h>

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

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

constexpr std::ptrdiff_t kBoardBytes = 1920 * 1080 * 4;
constexpr int kQuietMs = IdleBackingStoreRelease::kQuietMs;

const QColor kInk(40, 90, 200);

class SolidWindow : public QWidget {
public:
    QRegion painted;

protected:
    void paintEvent(QPaintEvent* event) override {
        painted += event->region();
        QPainter(this).fillRect(rect(), kInk);
    }
};

QColor storePixel(QWidget& window, QPoint at) {
    const auto* image = static_cast<const QImage*>(window.backingStore()->paintDevice());
    return image->pixelColor(at);
}

} // namespace

class TestBackingStoreMemory : public QObject {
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

    // Once given back, the buffer is checked again without faulting its
    // pages back in; what was painted since is still found.
    void releasedPagesAreNotReadAgain() {
        auto buffer = std::make_unique<unsigned char[]>(kBoardBytes);
        QVERIFY(native::releaseClearPages(buffer.get(), kBoardBytes));
        const long faultsBefore = minorFaults();
        QVERIFY(native::releaseClearPages(buffer.get(), kBoardBytes));
        const long faults = minorFaults() - faultsBefore;
        QVERIFY2(faults < 100, qPrintable(QString::number(faults))); // of 2,048 pages

        buffer[kBoardBytes / 3] = 0; // touched, still clear
        QVERIFY(native::releaseClearPages(buffer.get(), kBoardBytes));
        buffer[kBoardBytes / 3 + 1] = 9; // painted
        QVERIFY(!native::releaseClearPages(buffer.get(), kBoardBytes));
        QCOMPARE(buffer[kBoardBytes / 3 + 1], 9);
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

    // Layers that paint at once (repaint(), not a posted update) keep a
    // board's window busy too, however deep and whenever they were made: the
    // window is painted beneath them.
    void repaintsOfWidgetsInsideCount() {
        QWidget window;
        window.setAttribute(Qt::WA_TranslucentBackground);
        window.setAttribute(Qt::WA_NoSystemBackground);
        window.resize(400, 300);
        auto* early = new QWidget(&window);
        int calls = 0;
        new IdleBackingStoreRelease(&window, [&](QWidget*) {
            ++calls;
            return true;
        });
        auto* holder = new QWidget(&window);
        auto* late = new QWidget(holder);
        for (QWidget* w : {early, holder, late})
            w->setGeometry(10, 10, 100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 10 * kQuietMs);

        for (QWidget* layer : {early, late}) {
            calls = 0;
            for (int i = 0; i < 2 * kQuietMs / 100; ++i) {
                layer->repaint();
                QTest::qWait(100);
            }
            QCOMPARE(calls, 0);
            QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 10 * kQuietMs);
        }
    }

    void hiddenStoreGoesBackAndShowsPaintedWhole() {
        SolidWindow window;
        window.resize(880, 720); // the settings window's size: 2.4 MB of pixels
        auto* watcher = new HiddenBackingStoreRelease(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(storePixel(window, QPoint(440, 360)), kInk);

        for (int round = 1; round <= 2; ++round) {
            const qint64 before = anonymousRssKb();
            window.hide();
            QCOMPARE(watcher->releases(), round);
            const qint64 after = anonymousRssKb();
            QVERIFY2(before - after > 1800,
                     qPrintable(QString("%1 kB, then %2 kB").arg(before).arg(after)));
            QCOMPARE(storePixel(window, QPoint(440, 360)).rgb() & 0xffffffu, 0u); // given back: zero

            window.painted = QRegion();
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QTRY_COMPARE(window.painted, QRegion(window.rect()));
            for (const QPoint at : {QPoint(0, 0), QPoint(879, 719), QPoint(440, 360)})
                QCOMPARE(storePixel(window, at), kInk);
        }
    }
};

QTEST_MAIN(TestBackingStoreMemory)
#include "tst_backing_store_memory.moc"
