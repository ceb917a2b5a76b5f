// The Spaces and full-screen behaviour a macOS board ends up with, from what
// the toolkit left on its window.

#include "platform/macos/BoardCollectionBehaviour.h"

#include <QTest>

#include <cstdint>

using namespace tovik::native::collection;

Q_DECLARE_METATYPE(std::uint64_t)

namespace {

// AppKit accepts at most one bit of each group.
const std::uint64_t kExclusiveGroups[] = {
    kCanJoinAllSpaces | kMoveToActiveSpace,
    kManaged | kTransient | kStationary,
    kParticipatesInCycle | kIgnoresCycle,
    kFullScreenPrimary | kFullScreenAuxiliary | kFullScreenNone,
};

constexpr std::uint64_t kBoard = 337; // all Spaces, stationary, out of the cycle, full-screen auxiliary
constexpr std::uint64_t kAllowsTiling = 1u << 11;
constexpr std::uint64_t kCanJoinAllApplications = 1u << 18;

} // namespace

class TestBoardCollectionBehaviour : public QObject {
    Q_OBJECT

private slots:
    void fromWhatTheWindowHas_data() {
        QTest::addColumn<std::uint64_t>("current");
        QTest::addColumn<std::uint64_t>("expected");
        QTest::newRow("nothing set") << std::uint64_t{0} << kBoard;
        QTest::newRow("a new tool panel (auxiliary, moves to the active Space)")
            << (kFullScreenAuxiliary | kMoveToActiveSpace) << kBoard;
        QTest::newRow("flags re-applied (full-screen primary)")
            << (kFullScreenPrimary | kMoveToActiveSpace) << kBoard;
        QTest::newRow("an ordinary managed window in the cycle")
            << (kManaged | kParticipatesInCycle | kFullScreenNone) << kBoard;
        QTest::newRow("transient") << kTransient << kBoard;
        QTest::newRow("other bits stay")
            << (kFullScreenPrimary | kAllowsTiling | kCanJoinAllApplications)
            << (kBoard | kAllowsTiling | kCanJoinAllApplications);
        QTest::newRow("already a board") << kBoard << kBoard;
    }
    void fromWhatTheWindowHas() {
        QFETCH(std::uint64_t, current);
        QFETCH(std::uint64_t, expected);
        const std::uint64_t result = boardCollectionBehaviour(current);
        QCOMPARE(result, expected);
        for (const std::uint64_t group : kExclusiveGroups) {
            const std::uint64_t set = result & group;
            QVERIFY2((set & (set - 1)) == 0, "two bits of one exclusive group");
        }
    }
};

QTEST_APPLESS_MAIN(TestBoardCollectionBehaviour)
#include "tst_board_collection_behaviour.moc"
