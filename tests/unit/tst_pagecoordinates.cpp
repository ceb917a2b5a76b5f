// Desktop click positions to page positions, per OS type.

#include "pages/overlay/PageCoordinates.h"

#include <QTest>

using namespace tovik;

class TestPageCoordinates : public QObject {
    Q_OBJECT

private slots:
    void roundsHalvesUp_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        QTest::newRow("2.5") << 2.5 << 3;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("2.49") << 2.49 << 2;
        QTest::newRow("-0.5") << -0.5 << 0;
        QTest::newRow("-0.51") << -0.51 << -1;
    }
    void roundsHalvesUp() {
        QFETCH(double, value);
        QFETCH(int, rounded);
        QCOMPARE(roundHalfUp(value), rounded);
    }

    void converts_data() {
        QTest::addColumn<QString>("os");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QPoint>("inner");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPoint>("page");
        QTest::newRow("macos, scale 2") << "macos" << 1500.0 << 300.0 << QPoint(2880, 0) << 2.0
                                        << QPoint(60, 300);
        QTest::newRow("linux, second monitor") << "linux" << 2000.0 << 10.0 << QPoint(1920, 0)
                                               << 1.0 << QPoint(80, 10);
        QTest::newRow("linux, scale 1.5, half up") << "linux" << 2.75 << 0.0 << QPoint(-1, 0)
                                                   << 1.5 << QPoint(3, 0);
        QTest::newRow("windows, left monitor") << "windows" << -1923.75 << 5.0
                                               << QPoint(-1920, 0) << 1.5 << QPoint(-2, 3);
        QTest::newRow("other OS uses physical") << "freebsd" << 100.0 << 100.0 << QPoint(0, 0)
                                                << 2.0 << QPoint(50, 50);
        QTest::newRow("click on another monitor") << "linux" << 500.0 << 300.0
                                                  << QPoint(1920, 0) << 1.0 << QPoint(-1420, 300);
    }
    void converts() {
        QFETCH(QString, os);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QPoint, inner);
        QFETCH(double, scale);
        QFETCH(QPoint, page);
        QCOMPARE(toPageCoordinates(x, y, inner, scale, choiceNamed<SystemType>(os)), page);
    }
};

QTEST_GUILESS_MAIN(TestPageCoordinates)
#include "tst_pagecoordinates.moc"
