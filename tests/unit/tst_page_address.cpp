// The settings page's address: the first tab from "tabno", and the address
// rewritten for another tab with every other parameter kept.

#include "pages/settings/shell/PageAddress.h"

#include <QTest>

using namespace tovik;

class TestPageAddress : public QObject {
    Q_OBJECT

private slots:
    void initialTab_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("tab");
        QTest::newRow("no query") << "/" << 1;
        QTest::newRow("no tabno") << "/?lang=en" << 1;
        QTest::newRow("empty tabno") << "/?tabno=" << 1;
        QTest::newRow("tabno 4") << "/?tabno=4" << 4;
        QTest::newRow("among others") << "/?a=1&tabno=5&b=2" << 5;
        QTest::newRow("the first of two") << "/?tabno=2&tabno=3" << 2;
        // Not a tab: the first tab rather than an empty page.
        QTest::newRow("beyond the tabs") << "/?tabno=9" << 1;
        QTest::newRow("zero") << "/?tabno=0" << 1;
        QTest::newRow("not a number") << "/?tabno=abc" << 1;
    }
    void initialTab() {
        QFETCH(QString, address);
        QFETCH(int, tab);
        QCOMPARE(PageAddress(address).initialTab(5), tab);
    }

    void setTab_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("rewritten");
        QTest::newRow("no query") << "/" << 1 << "/?tabno=1";
        QTest::newRow("empty path") << "" << 2 << "/?tabno=2";
        QTest::newRow("replaces the value") << "/?tabno=4" << 5 << "/?tabno=5";
        QTest::newRow("keeps the others in place")
            << "/?a=1&tabno=4&b=x%20y" << 3 << "/?a=1&tabno=3&b=x%20y";
        QTest::newRow("appends after the others") << "/?debug=1" << 2 << "/?debug=1&tabno=2";
        QTest::newRow("one tabno remains") << "/?tabno=1&x=0&tabno=2" << 4 << "/?tabno=4&x=0";
        QTest::newRow("other path") << "/index.html?tabno=1" << 2 << "/index.html?tabno=2";
    }
    void setTab() {
        QFETCH(QString, address);
        QFETCH(int, tab);
        QFETCH(QString, rewritten);
        PageAddress page(address);
        page.setTab(tab);
        QCOMPARE(page.toString(), rewritten);
        QCOMPARE(PageAddress(page.toString()).initialTab(5), tab);
    }
};

QTEST_MAIN(TestPageAddress)
#include "tst_page_address.moc"
