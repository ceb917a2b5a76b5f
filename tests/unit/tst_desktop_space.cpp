// Where each screen's pixels lie in the desktop's physical space: on X11 at
// the screen's own corner, on macOS at its points times its scale. Layouts of
// screens of mixed scales, on every side and at negative origins.

#include "core/DesktopSpace.h"

#include <QTest>

using namespace tovik;

Q_DECLARE_METATYPE(tovik::DesktopOrigins)

namespace {

using Layout = std::vector<ScreenPlacement>;
using Rects = QList<QRect>;

} // namespace

class TestDesktopSpace : public QObject {
    Q_OBJECT

private slots:
    void layouts_data() {
        QTest::addColumn<DesktopOrigins>("origins");
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<Rects>("physical");

        const auto mac = DesktopOrigins::ScaledOrigins;
        const auto x11 = DesktopOrigins::NativeOrigins;
        QTest::newRow("mac: Retina, then 1x to its right")
            << mac << Layout{{QRect(0, 0, 1440, 900), 2.0}, {QRect(1440, 0, 1920, 1080), 1.0}}
            << Rects{QRect(0, 0, 2880, 1800), QRect(1440, 0, 1920, 1080)};
        QTest::newRow("mac: 1x, then Retina to its right")
            << mac << Layout{{QRect(0, 0, 1920, 1080), 1.0}, {QRect(1920, 0, 1440, 900), 2.0}}
            << Rects{QRect(0, 0, 1920, 1080), QRect(3840, 0, 2880, 1800)};
        QTest::newRow("mac: Retina with 1x on its left, negative origin")
            << mac << Layout{{QRect(0, 0, 1512, 982), 2.0}, {QRect(-1920, -98, 1920, 1080), 1.0}}
            << Rects{QRect(0, 0, 3024, 1964), QRect(-1920, -98, 1920, 1080)};
        QTest::newRow("mac: Retina above 1x, negative origin")
            << mac << Layout{{QRect(0, 0, 1920, 1080), 1.0}, {QRect(240, -900, 1440, 900), 2.0}}
            << Rects{QRect(0, 0, 1920, 1080), QRect(480, -1800, 2880, 1800)};
        QTest::newRow("mac: 1.5 left of a 2 at a negative origin")
            << mac << Layout{{QRect(0, 0, 1280, 800), 2.0}, {QRect(-1280, 0, 1280, 720), 1.5}}
            << Rects{QRect(0, 0, 2560, 1600), QRect(-1920, 0, 1920, 1080)};
        QTest::newRow("x11: corners stay, sizes scale")
            << x11 << Layout{{QRect(0, 0, 960, 540), 2.0}, {QRect(1920, 0, 1920, 1080), 1.0}}
            << Rects{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)};
        QTest::newRow("x11: negative origin")
            << x11 << Layout{{QRect(-1920, 0, 1280, 720), 1.5}, {QRect(0, 0, 1920, 1080), 1.0}}
            << Rects{QRect(-1920, 0, 1920, 1080), QRect(0, 0, 1920, 1080)};
    }
    void layouts() {
        QFETCH(DesktopOrigins, origins);
        QFETCH(Layout, layout);
        QFETCH(Rects, physical);

        for (std::size_t i = 0; i < layout.size(); ++i) {
            const ScreenPlacement& screen = layout[i];
            const QRect rect = physicalRect(screen, origins);
            QCOMPARE(rect, physical[qsizetype(i)]);

            // A board placed at a screen's corner, and the picture of its
            // area, find that screen, whatever its neighbours overlap.
            QCOMPARE(screenIndexAtPhysical(rect.topLeft(), layout, origins), std::optional(i));
            QCOMPARE(screenIndexShowing(rect, layout, origins), std::optional(i));
            QCOMPARE(screenIndexShowing(rect.adjusted(10, 10, -10, -10), layout, origins),
                     std::optional(i));

            // Points of the screen go there and back.
            for (const QPoint logical :
                 {screen.logical.topLeft(), screen.logical.center(), screen.logical.bottomRight()}) {
                const QPoint device = toPhysical(logical, screen, origins);
                QVERIFY2(rect.contains(device), qPrintable(QString("%1,%2").arg(device.x()).arg(device.y())));
                QCOMPARE(toLogical(device, screen, origins), logical);
            }
            // On macOS a point's pixels are its points times the scale, which
            // is what a position divided by its screen's scale assumes.
            if (origins == DesktopOrigins::ScaledOrigins)
                QCOMPARE(toPhysical(screen.logical.center(), screen, origins),
                         QPoint(qRound(screen.logical.center().x() * screen.scale),
                                qRound(screen.logical.center().y() * screen.scale)));
        }
    }

    void pointsOutsideEveryScreen() {
        const Layout layout{{QRect(0, 0, 1920, 1080), 1.0}};
        QCOMPARE(screenIndexAtPhysical(QPoint(1920, 0), layout, DesktopOrigins::NativeOrigins),
                 std::nullopt);
        QCOMPARE(screenIndexShowing(QRect(2000, 0, 10, 10), layout, DesktopOrigins::NativeOrigins),
                 std::nullopt);
        QCOMPARE(screenIndexShowing(QRect(1900, 0, 40, 10), layout, DesktopOrigins::NativeOrigins),
                 std::optional<std::size_t>(0)); // its centre is on the screen
    }
};

QTEST_GUILESS_MAIN(TestDesktopSpace)
#include "tst_desktop_space.moc"
