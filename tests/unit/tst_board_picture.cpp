// Pictures of the boards on the host: the file names and their suffixes when
// a second is taken, files created anew and never replaced, and the command:
// the screen under the named board or the page's own picture, into the
// folder the host chooses or onto the clipboard.

#include "app/PictureFiles.h"
#include "app/PngEncoder.h"
#include "app/commands/PictureCommands.h"
#include "core/bus/HostBus.h"
#include "core/bus/PictureMessages.h"
#include "platform/ScreenCapture.h"

#include "fakes/FakeWindowHost.h"

#include <QBuffer>
#include <QClipboard>
#include <QMimeData>
#include <QRandomGenerator>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tovik;

namespace {

const QDateTime kTime(QDate(2025, 3, 7), QTime(9, 5, 4));

QImage colouredPicture(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    image.setPixelColor(3, 2, Qt::red);
    return image;
}

class FakeScreen : public ScreenCapture {
public:
    Result<QImage> grab(const QRect& area) override {
        areas << area;
        if (!failure.isEmpty())
            return Error{failure};
        return colouredPicture(area.size(), QColor(32, 96, 160));
    }
    QList<QRect> areas;
    QString failure;
};

struct Host {
    explicit Host(QString folder) : picturesFolder(std::move(folder)) {
        FakeWindow* board = windows.addWindow(QStringLiteral("motion-board-1"));
        board->position = QPoint(1920, 0);
        board->size = QSize(64, 48);
        registerPictureCommands(bus, windows, screen,
                                PictureTargets{[this] { return picturesFolder; }});
    }
    CommandResult save(const Json& args) {
        return bus.invokeSync(commands::saveBoardPicture.name, args);
    }
    // The typed answer, in its JSON form for the checks the JSON calls share.
    CommandResult save(BoardPictureRequest request) {
        const Result<BoardPictureSaved> saved =
            bus.invokeSync(commands::saveBoardPicture, std::move(request));
        if (!saved)
            return Error{saved.error()};
        return saved.value().toJson();
    }

    HostBus bus;
    FakeWindowHost windows;
    FakeScreen screen;
    QString picturesFolder;
};

QString answeredPath(const CommandResult& answer) {
    if (!answer || !answer.value().contains("path"))
        return {};
    return QString::fromStdString(answer.value().at("path").get<std::string>());
}

} // namespace

class TestBoardPicture : public QObject {
    Q_OBJECT

private slots:
    void fileNames_data() {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<int>("attempt");
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << kTime << 1 << "tovik-20250307-090504.png";
        QTest::newRow("second in that second") << kTime << 2 << "tovik-20250307-090504-2.png";
        QTest::newRow("third") << kTime << 3 << "tovik-20250307-090504-3.png";
        QTest::newRow("afternoon, late in the year")
            << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)) << 1
            << "tovik-20241231-235959.png";
    }
    void fileNames() {
        QFETCH(QDateTime, time);
        QFETCH(int, attempt);
        QFETCH(QString, name);
        QCOMPARE(pictureFileName(time, attempt), name);
    }

    // Our encoder's files read back pixel for pixel, whatever the rows' count
    // (the two halves are deflated apart) and however noisy the pixels.
    void pngRoundTrip_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("noise");
        QTest::newRow("one pixel") << QSize(1, 1) << false;
        QTest::newRow("one row") << QSize(37, 1) << true;
        QTest::newRow("odd rows") << QSize(5, 7) << true;
        QTest::newRow("flat with a mark") << QSize(640, 360) << false;
        QTest::newRow("noise") << QSize(257, 131) << true;
    }
    void pngRoundTrip() {
        QFETCH(QSize, size);
        QFETCH(bool, noise);
        QImage picture = colouredPicture(size.expandedTo(QSize(4, 3)), QColor(32, 96, 160))
                             .copy(QRect(QPoint(), size));
        QRandomGenerator random(7);
        if (noise) {
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    picture.setPixel(x, y, 0xff000000 | random.bounded(0x1000000));
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(writePng(picture, buffer));
        QImage back;
        QVERIFY(back.loadFromData(png, "PNG"));
        QCOMPARE(back.convertToFormat(QImage::Format_RGB32), picture);
    }

    // The pictures folder as user-dirs.dirs names it, in a home of the test's own.
    void picturesFolderOfUserDirs_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("folder");
        QTest::newRow("in the home") << QByteArray("$HOME/Bilder") << "/Bilder/Tovik";
        // A relative folder would move with the working folder: ignored.
        QTest::newRow("relative") << QByteArray("shots") << "/Pictures/Tovik";
    }
    void picturesFolderOfUserDirs() {
#ifndef Q_OS_LINUX
        QSKIP("user-dirs.dirs names the pictures folder on Linux only");
#endif
        QFETCH(QByteArray, value);
        QFETCH(QString, folder);
        QTemporaryDir home;
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
        QDir(home.path()).mkpath("config");
        QFile dirs(home.path() + "/config/user-dirs.dirs");
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_PICTURES_DIR=\"" + value + "\"\n");
        dirs.close();
        QCOMPARE(picturesFolder(), home.path() + folder);
    }

    void picturesAreForTheUserAlone() {
        QTemporaryDir root;
        const Result<QString> written =
            writePictureFile(colouredPicture(QSize(4, 4), Qt::white), root.path() + "/Tovik", kTime);
        QVERIFY(written);
        QCOMPARE(QFile::permissions(written.value()) & 0x0777,
                 QFileDevice::ReadUser | QFileDevice::WriteUser);
    }

    // The user's own link to a folder of theirs is followed as before.
    void aLinkOfTheUsersOwnIsFollowed() {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir("real"));
        QVERIFY(QFile::link(root.path() + "/real", root.path() + "/Tovik"));
        const Result<QString> written =
            writePictureFile(colouredPicture(QSize(4, 4), Qt::white), root.path() + "/Tovik", kTime);
        QVERIFY2(written, qPrintable(written ? QString() : written.error()));
        QVERIFY(QFile::exists(root.path() + "/real/tovik-20250307-090504.png"));
    }

    // Another user made the "Tovik" folder (or a link by that name) in a
    // folder open to all: nothing is written there.
    void aFolderOrLinkOfAnotherUserIsRefused_data() {
        QTest::addColumn<bool>("link");
        QTest::newRow("folder") << false;
        QTest::newRow("link") << true;
    }
    void aFolderOrLinkOfAnotherUserIsRefused() {
        QFETCH(bool, link);
        const passwd* nobody = ::getpwnam("nobody");
        if (::getuid() != 0 || !nobody)
            QSKIP("needs root to give a folder to another user");
        QTemporaryDir root;
        ::chmod(QFile::encodeName(root.path()).constData(), 01777);
        const QString folder = root.path() + "/Tovik";
        const QByteArray name = QFile::encodeName(folder);
        if (link) {
            // The link is theirs, its target a folder of this user's.
            QVERIFY(QDir(root.path()).mkdir("mine"));
            QVERIFY(QFile::link(root.path() + "/mine", folder));
            QVERIFY(::lchown(name.constData(), nobody->pw_uid, gid_t(-1)) == 0);
        } else {
            QVERIFY(QDir(root.path()).mkdir("Tovik"));
            ::chmod(name.constData(), 0777);
            QVERIFY(::chown(name.constData(), nobody->pw_uid, gid_t(-1)) == 0);
        }
        const Result<QString> written =
            writePictureFile(colouredPicture(QSize(4, 4), Qt::white), folder, kTime);
        QVERIFY(!written);
        QVERIFY2(written.error().contains(folder), qPrintable(written.error()));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
    }

    // Each picture of one second gets the next name; none is replaced.
    void filesAreNewAndNeverReplaced() {
        QTemporaryDir root;
        const QString folder = root.path() + "/Pictures/Tovik"; // made on the way
        const QImage first = colouredPicture(QSize(8, 6), Qt::white);
        const QImage second = colouredPicture(QSize(8, 6), Qt::black);
        const Result<QString> a = writePictureFile(first, folder, kTime);
        const Result<QString> b = writePictureFile(second, folder, kTime);
        QVERIFY2(a && b, qPrintable(a ? (b ? QString() : b.error()) : a.error()));
        QCOMPARE(a.value(), folder + "/tovik-20250307-090504.png");
        QCOMPARE(b.value(), folder + "/tovik-20250307-090504-2.png");
        QCOMPARE(QImage(a.value()).convertToFormat(QImage::Format_RGB32), first);
        QCOMPARE(QImage(b.value()).convertToFormat(QImage::Format_RGB32), second);

        // A link in the way is not followed: its target stays as it is.
        const QString target = root.path() + "/elsewhere.txt";
        QFile::link(target, folder + "/tovik-20250307-090504-3.png");
        const Result<QString> c = writePictureFile(first, folder, kTime);
        QVERIFY(c);
        QCOMPARE(c.value(), folder + "/tovik-20250307-090504-4.png");
        QVERIFY(!QFile::exists(target));
    }

    void anUnwritableFolderIsAnError() {
        QTemporaryDir root;
        QFile blocker(root.path() + "/Tovik");
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        blocker.close();
        const Result<QString> written =
            writePictureFile(colouredPicture(QSize(4, 4), Qt::white), blocker.fileName(), kTime);
        QVERIFY(!written);
        QVERIFY(!written.error().isEmpty());
    }

    // The page names its board; the host takes the screen under it and
    // chooses the file, whatever else the request carries.
    void theHostTakesTheScreenUnderTheBoardAndChoosesThePath() {
        QTemporaryDir root;
        Host host(root.path() + "/Tovik");
        const CommandResult answer =
            host.save(Json{{"board", "motion-board-1"},
                           {"destination", "file"},
                           {"path", "/tmp/elsewhere.png"},
                           {"name", "../../escape.png"}});
        QVERIFY2(answer, qPrintable(answer ? QString() : answer.error()));
        QCOMPARE(host.screen.areas, QList<QRect>{QRect(1920, 0, 64, 48)});
        const QString path = answeredPath(answer);
        QCOMPARE(QFileInfo(path).absolutePath(), root.path() + "/Tovik");
        QVERIFY(QFileInfo(path).fileName().startsWith("tovik-"));
        const QImage saved(path);
        QCOMPARE(saved.size(), QSize(64, 48));
        QCOMPARE(saved.pixelColor(3, 2), QColor(Qt::red));
        QCOMPARE(saved.pixelColor(40, 30), QColor(32, 96, 160));
        QCOMPARE(QDir(root.path()).entryList(QDir::Files), QStringList());
    }

    void aPictureFromThePageIsKeptAsItIs() {
        QTemporaryDir root;
        Host host(root.path());
        const QImage board = colouredPicture(QSize(20, 10), Qt::black);
        const CommandResult answer =
            host.save(BoardPictureRequest{"motion-board-1", PictureDestination::File, board});
        QVERIFY(answer);
        QVERIFY(host.screen.areas.isEmpty());
        QCOMPARE(QImage(answeredPath(answer)).convertToFormat(QImage::Format_RGB32), board);
    }

    void theClipboardGetsThePicture() {
        QTemporaryDir root;
        Host host(root.path());
        const CommandResult answer =
            host.save(Json{{"board", "motion-board-1"}, {"destination", "clipboard"}});
        QVERIFY(answer);
        QCOMPARE(toQString(answer.value()), QString("{}"));
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), QSize(64, 48));
        QCOMPARE(copied.pixelColor(3, 2), QColor(Qt::red));
        QVERIFY(QDir(root.path()).entryList(QDir::Files).isEmpty());
    }

    // The clipboard offers PNG bytes encoded once at the copy: every paste
    // reads the same bytes instead of having the picture encoded again.
    void theClipboardOffersThePngEncodedOnce() {
        QTemporaryDir root;
        Host host(root.path());
        QVERIFY(host.save(Json{{"board", "motion-board-1"}, {"destination", "clipboard"}}));
        const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
        QVERIFY(offered);
        QVERIFY(offered->formats().contains("image/png"));
        const QByteArray first = offered->data("image/png");
        QVERIFY(first.startsWith("\x89PNG\r\n\x1a\n"));
        QCOMPARE(offered->data("image/png").constData(), first.constData()); // not made again
        QImage decoded;
        QVERIFY(decoded.loadFromData(first, "PNG"));
        QCOMPARE(decoded.convertToFormat(QImage::Format_RGB32),
                 colouredPicture(QSize(64, 48), QColor(32, 96, 160)));
    }

    void failuresAreAnswered_data() {
        QTest::addColumn<QString>("board");
        QTest::addColumn<QString>("screenFailure");
        QTest::newRow("no such board") << "motion-board-7" << "";
        QTest::newRow("the screen refuses") << "motion-board-1" << "denied";
    }
    void failuresAreAnswered() {
        QFETCH(QString, board);
        QFETCH(QString, screenFailure);
        QTemporaryDir root;
        Host host(root.path() + "/Tovik");
        host.screen.failure = screenFailure;
        const CommandResult answer =
            host.save(Json{{"board", board.toStdString()}, {"destination", "file"}});
        QVERIFY(!answer);
        if (!screenFailure.isEmpty())
            QCOMPARE(answer.error(), screenFailure);
        QVERIFY(!QDir(root.path() + "/Tovik").exists());
    }
};

QTEST_MAIN(TestBoardPicture)
#include "tst_board_picture.moc"
