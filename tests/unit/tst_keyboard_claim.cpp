// Taking the keyboard: tried at once, again after a refusal at the retry
// interval up to the number of tries, answered once with the first success
// or the last refusal; a newer claim or a cancel silences the older one.

#include "platform/common/KeyboardClaim.h"

#include <QElapsedTimer>
#include <QTest>

#include <optional>

using namespace tovik;

class TestKeyboardClaim : public QObject {
    Q_OBJECT

    // Refuses the first `refusals` tries, then grants.
    struct Script {
        int refusals = 0;
        int tries = 0;
        Status operator()() {
            ++tries;
            if (tries <= refusals)
                return Error{QStringLiteral("refusal %1").arg(tries)};
            return Status::ok();
        }
    };

private slots:
    void outcomes_data() {
        QTest::addColumn<int>("refusals");
        QTest::addColumn<int>("tries");
        QTest::addColumn<QString>("error"); // empty: taken
        QTest::newRow("at once") << 0 << 1 << "";
        QTest::newRow("after one refusal") << 1 << 2 << "";
        QTest::newRow("on the last try") << KeyboardClaim::kTries - 1 << KeyboardClaim::kTries
                                         << "";
        QTest::newRow("never") << 100 << KeyboardClaim::kTries
                               << QStringLiteral("refusal %1").arg(KeyboardClaim::kTries);
    }
    void outcomes() {
        QFETCH(int, refusals);
        QFETCH(int, tries);
        QFETCH(QString, error);
        Script script{refusals};
        KeyboardClaim claim([&script] { return script(); });
        int answers = 0;
        std::optional<Status> outcome;
        QElapsedTimer clock;
        clock.start();
        claim.start([&](const Status& s) {
            ++answers;
            outcome = s;
        });
        QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 5000);
        const qint64 tookMs = clock.elapsed();
        QCOMPARE(script.tries, tries);
        QCOMPARE(outcome->isOk(), error.isEmpty());
        if (!error.isEmpty())
            QCOMPARE(outcome->error(), error);
        // Each retry waits its interval.
        QVERIFY2(tookMs >= (tries - 1) * KeyboardClaim::kRetryMs - 5, qPrintable(QString::number(tookMs)));
        QVERIFY(!claim.isActive());
        // Once, and no more tries after it.
        QTest::qWait(3 * KeyboardClaim::kRetryMs);
        QCOMPARE(answers, 1);
        QCOMPARE(script.tries, tries);
    }

    void aCancelledClaimStopsTryingAndNeverAnswers() {
        Script script{100};
        KeyboardClaim claim([&script] { return script(); });
        bool answered = false;
        claim.start([&](const Status&) { answered = true; });
        QCOMPARE(script.tries, 1);
        claim.cancel();
        QTest::qWait(KeyboardClaim::kTries * KeyboardClaim::kRetryMs + 100);
        QCOMPARE(script.tries, 1);
        QVERIFY(!answered);
    }

    void onlyTheNewestClaimHears() {
        Script script{2};
        KeyboardClaim claim([&script] { return script(); });
        int first = 0, second = 0;
        claim.start([&](const Status&) { ++first; });
        claim.start([&](const Status&) { ++second; });
        QTRY_COMPARE_WITH_TIMEOUT(second, 1, 5000);
        // The second claim started over: two refusals, then the grant.
        QCOMPARE(script.tries, 3);
        QTest::qWait(3 * KeyboardClaim::kRetryMs);
        QCOMPARE(first, 0);
    }
};

QTEST_GUILESS_MAIN(TestKeyboardClaim)
#include "tst_keyboard_claim.moc"
