// The pointer position the input listener stores: both coordinates in one
// atomic word, so that no reader takes the x of one motion with the y of
// another.

#include "core/PointerPosition.h"

#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

using namespace tovik;

namespace {

// The writer's n-th motion: x = n, y = -2n - 0.5 (exact in a float), so a
// pair read is one written exactly when y == -2x - 0.5 and x is whole.
PointerSample motion(int n) { return {double(n), -2.0 * n - 0.5}; }

bool written(PointerSample read, int last) {
    const int n = int(read.x);
    return read.x == double(n) && n >= 0 && n <= last && read == motion(n);
}

} // namespace

class TestPointerPosition : public QObject {
    Q_OBJECT

private slots:
    void init() { MOUSE_POSITION.store(0, 0); }

    void storesAndLoadsThePair_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::newRow("origin") << 0.0 << 0.0;
        QTest::newRow("negative half") << -12.5 << 7.0;
        QTest::newRow("far right of a wide desktop") << 15360.0 << 4320.0;
        QTest::newRow("left of the primary monitor") << -3840.0 << -1.25;
        QTest::newRow("largest exact whole pixel") << 16777216.0 << -16777216.0;
    }
    void storesAndLoadsThePair() {
        QFETCH(double, x);
        QFETCH(double, y);
        MOUSE_POSITION.store(x, y);
        QCOMPARE(MOUSE_POSITION.load(), (PointerSample{x, y}));
        QCOMPARE(MOUSE_X.load(), x);
        QCOMPARE(MOUSE_Y.load(), y);
    }

    // A coordinate set alone keeps the other one.
    void oneCoordinateKeepsTheOther() {
        MOUSE_POSITION.store(3, 4);
        MOUSE_X = 10;
        QCOMPARE(MOUSE_POSITION.load(), (PointerSample{10, 4}));
        MOUSE_Y = -6.5;
        QCOMPARE(MOUSE_POSITION.load(), (PointerSample{10, -6.5}));
    }

    // One writer moves the pointer as fast as it can while readers load it:
    // every pair read is one the writer stored, and each reader sees the
    // motions in the order they were written.
    void readersNeverSeeAHalfUpdatedPair() {
        constexpr int kMotions = 1 << 20;
        constexpr int kReaders = 3;
        std::atomic<bool> done{false};
        std::atomic<int> torn{0};
        std::atomic<int> backwards{0};
        std::atomic<long> reads{0};
        std::vector<std::thread> readers;
        for (int r = 0; r < kReaders; ++r) {
            readers.emplace_back([&] {
                int latest = 0;
                long count = 0;
                for (;;) {
                    const bool last = done.load(std::memory_order_acquire);
                    const PointerSample read = MOUSE_POSITION.load();
                    ++count;
                    if (read != PointerSample{} && !written(read, kMotions))
                        ++torn;
                    else if (read != PointerSample{}) {
                        if (int(read.x) < latest)
                            ++backwards;
                        latest = int(read.x);
                    }
                    if (last)
                        break;
                }
                reads += count;
            });
        }
        std::thread writer([&] {
            for (int n = 1; n <= kMotions; ++n) {
                const PointerSample next = motion(n);
                MOUSE_POSITION.store(next.x, next.y);
            }
            done.store(true, std::memory_order_release);
        });
        writer.join();
        for (std::thread& reader : readers)
            reader.join();
        QCOMPARE(torn.load(), 0);
        QCOMPARE(backwards.load(), 0);
        QVERIFY(reads.load() > kReaders);
        QCOMPARE(MOUSE_POSITION.load(), motion(kMotions));
    }
};

QTEST_GUILESS_MAIN(TestPointerPosition)
#include "tst_pointer_position.moc"
