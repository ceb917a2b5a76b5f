// The bounded queue between the input listener's thread and the main thread:
// what a consumer takes after a run of pushes, when it must be woken, and
// that a full queue gives up its oldest items and says so.

#include "core/DropOldestQueue.h"

#include <QTest>

#include <thread>

using namespace tovik;

class TestDropOldestQueue : public QObject {
    Q_OBJECT

private slots:
    void takesWhatWasPushed_data() {
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("pushes"); // items 1, 2, ... pushes
        QTest::addColumn<QList<int>>("taken");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("empty") << 4 << 0 << QList<int>{} << false;
        QTest::newRow("some, in order") << 4 << 3 << QList<int>{1, 2, 3} << false;
        QTest::newRow("exactly full") << 4 << 4 << QList<int>{1, 2, 3, 4} << false;
        QTest::newRow("one over: the oldest goes") << 4 << 5 << QList<int>{2, 3, 4, 5} << true;
        QTest::newRow("many over: the newest stay")
            << 4 << 11 << QList<int>{8, 9, 10, 11} << true;
        QTest::newRow("capacity one") << 1 << 3 << QList<int>{3} << true;
    }
    void takesWhatWasPushed() {
        QFETCH(int, capacity);
        QFETCH(int, pushes);
        QFETCH(QList<int>, taken);
        QFETCH(bool, dropped);
        DropOldestQueue<int> queue{std::size_t(capacity)};
        for (int i = 1; i <= pushes; ++i)
            queue.push(i);
        std::vector<int> out{99}; // cleared by take()
        QCOMPARE(queue.take(out), dropped);
        QCOMPARE(QList<int>(out.begin(), out.end()), taken);
        // Everything was taken, the drop reported once.
        QVERIFY(!queue.take(out));
        QVERIFY(out.empty());
    }

    void wrapsAroundAfterATake() {
        DropOldestQueue<int> queue(3);
        std::vector<int> out;
        for (int i = 1; i <= 5; ++i)
            queue.push(i);
        QVERIFY(queue.take(out));
        for (int i = 6; i <= 8; ++i)
            queue.push(i);
        QVERIFY(!queue.take(out));
        QCOMPARE(out, (std::vector<int>{6, 7, 8}));
    }

    void asksForOneWakeUpPerTake() {
        DropOldestQueue<int> queue(2);
        std::vector<int> out;
        QVERIFY(queue.push(1));  // the consumer must come
        QVERIFY(!queue.push(2)); // it is coming already
        QVERIFY(!queue.push(3)); // also when the push drops one
        queue.take(out);
        QVERIFY(queue.push(4)); // a new batch
        QVERIFY(!queue.push(5));
        queue.take(out);
        queue.take(out);
        QVERIFY(queue.push(6)); // an empty take() changes nothing
    }

    void concurrentProducerLosesNothingButTheOldest() {
        constexpr int kItems = 100000;
        DropOldestQueue<int> queue(64);
        std::thread producer([&] {
            for (int i = 1; i <= kItems; ++i)
                queue.push(i);
        });
        std::vector<int> out, seen;
        bool everDropped = false;
        while (seen.empty() || seen.back() != kItems) {
            everDropped |= queue.take(out);
            // Each batch continues in order after what came before.
            for (int item : out) {
                QVERIFY(seen.empty() || item > seen.back());
                seen.push_back(item);
            }
            QVERIFY(out.size() <= queue.capacity());
        }
        producer.join();
        QCOMPARE(everDropped, int(seen.size()) < kItems);
    }
};

QTEST_GUILESS_MAIN(TestDropOldestQueue)
#include "tst_dropoldestqueue.moc"
