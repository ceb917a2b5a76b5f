// Which focus events may end the password guard.

#include "core/FocusClaim.h"

#include <QTest>

using namespace tovik;

Q_DECLARE_METATYPE(tovik::FocusVerdict)

namespace {

using Pid = std::optional<qint64>;
constexpr qint64 kEditor = 100, kOther = 200, kForger = 300;

} // namespace

class TestFocusClaim : public QObject {
    Q_OBJECT

private slots:
    void verdict_data() {
        QTest::addColumn<bool>("password");
        QTest::addColumn<Pid>("sender");
        QTest::addColumn<Pid>("keyboard");
        QTest::addColumn<Pid>("engagedBy");
        QTest::addColumn<FocusVerdict>("verdict");
        const Pid none;
        QTest::newRow("a password field, from anyone")
            << true << Pid(kForger) << Pid(kEditor) << none << FocusVerdict::Engage;
        QTest::newRow("a password field, sender unknown")
            << true << none << none << none << FocusVerdict::Engage;
        QTest::newRow("the keyboard's application moves to a plain field")
            << false << Pid(kEditor) << Pid(kEditor) << Pid(kEditor) << FocusVerdict::Clear;
        QTest::newRow("another application claims a plain field")
            << false << Pid(kForger) << Pid(kEditor) << Pid(kEditor) << FocusVerdict::Keep;
        QTest::newRow("the keyboard went to another application")
            << false << Pid(kEditor) << Pid(kOther) << Pid(kEditor) << FocusVerdict::Clear;
        QTest::newRow("keyboard's window unknown")
            << false << Pid(kEditor) << none << Pid(kEditor) << FocusVerdict::Keep;
        QTest::newRow("sender unknown, keyboard still the password's")
            << false << none << Pid(kEditor) << Pid(kEditor) << FocusVerdict::Keep;
        QTest::newRow("sender unknown, engaged by an unknown process")
            << false << none << Pid(kEditor) << none << FocusVerdict::Keep;
        QTest::newRow("not engaged: a plain field of the keyboard's application")
            << false << Pid(kEditor) << Pid(kEditor) << none << FocusVerdict::Clear;
    }
    void verdict() {
        QFETCH(bool, password);
        QFETCH(Pid, sender);
        QFETCH(Pid, keyboard);
        QFETCH(Pid, engagedBy);
        QFETCH(FocusVerdict, verdict);
        QCOMPARE(judge(FocusClaim{password, sender, keyboard, engagedBy}), verdict);
    }
};

QTEST_APPLESS_MAIN(TestFocusClaim)
#include "tst_focus_claim.moc"
