// The JSON file store: what it writes, how it saves and how often, what a bad
// or hostile file gives, one store per file, and where the data folder is.

#include "fakes/LogCapture.h"

#include "platform/DataLocation.h"
#include "platform/common/JsonFileStore.h"

#include "pages/shared/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>

#include <sys/stat.h>

using namespace tovik;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a comparison with
// non-empty bytes also proves the file exists. Where missing and empty must be told apart, the
// tests ask QFile::exists() or entries() instead.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE return from this helper only: on failure the test is marked as failed, yet
// the calling test function runs on. Empty bytes still create the file, which the "empty" row
// relies on.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// {"a": [[...]]} with `depth` arrays.
QByteArray nestedArrays(int depth) {
    // A depth of 2 gives {"a":[[]]}. The outer object is one more level that `depth` does not
    // count.
    return "{\"a\":" + QByteArray(depth, '[') + QByteArray(depth, ']') + "}";
}

// Hidden entries are listed too, so a leftover temporary file with a leading dot would also break
// a comparison. The list is sorted by name, so expected lists must be in that order.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// What lies at a path, as lstat() sees it: a link is not followed.
QString kindAt(const QString& path) {
    const QFileInfo info(path);
    // The link test has to come first: exists(), isDir() and isFile() follow links, so a dangling
    // link would read as "nothing" and a link to a file as "file".
    if (info.isSymLink())
        return "link to " + info.symLinkTarget();
    if (!info.exists())
        return "nothing";
    if (info.isDir())
        return "folder";
    // What exists but is neither link, folder nor regular file ends up as "other"; the fifo row
    // counts on this.
    return info.isFile() ? "file" : "other";
}

// {"settings": {"padding": "xx…"}}, `size` bytes long.
QByteArray paddedDocument(qint64 size) {
    // Head and tail take 26 + 3 = 29 bytes, so a size of 100 gives 71 times 'x'. Sizes below 29
    // cannot be met. The result is valid JSON with an object on top, which leaves its size as the
    // only ground for refusing it.
    const QByteArray head = R"({"settings": {"padding": ")";
    const QByteArray tail = "\"}}";
    return head + QByteArray(size - head.size() - tail.size(), 'x') + tail;
}

// Far beyond any test's run: only a flush or the end of the store writes.
constexpr std::chrono::milliseconds kLongSpacing = std::chrono::hours(1);

// The file of the defaults record, as the application writes it.
const char* kDefaultsFile = R"json({
  "settings": {
    "theme": "auto",
    "autoStart": false,
    "minimizeToTray": true,
    "mouse": {
      "enableClickEffect": true,
      "clickEffectType": "ripple",
      "scale": 1,
      "speed": 1,
      "pointerHighlight": "off",
      "highlightColor": "rgba(255,220,0,0.45)",
      "highlightRadius": 28,
      "spotlightShortcut": ""
    },
    "keyboard": {
      "enableKeyboardEcho": true,
      "enableClickEcho": true,
      "preview": false,
      "scale": 1,
      "fgColor": "rgba(190,255,255,1.0)",
      "bgColor": "rgba(0,0,0,0.5)",
      "offsetX": 0,
      "offsetY": 0,
      "echoStyle": "held",
      "historySeconds": 2.5,
      "labelStyle": "names",
      "onlyShortcuts": false,
      "enableWheelEcho": false,
      "pauseEchoShortcut": "",
      "excludedApps": [
        "keepassxc",
        "1password",
        "bitwarden",
        "enpass",
        "pinentry",
        "pinentry-gtk-2",
        "pinentry-qt",
        "gcr-prompter",
        "polkit-gnome-authentication-agent-1",
        "polkit-kde-authentication-agent-1",
        "polkit-mate-authentication-agent-1",
        "lxpolkit",
        "ssh-askpass",
        "SshAskpass",
        "gnome-ssh-askpass",
        "ksshaskpass",
        "seahorse-ssh-askpass"
      ],
      "echoMonitors": "all",
      "echoPosition": "bottom"
    },
    "drawing": {
      "toggleShortcut": "Alt+`",
      "zoomShortcut": "Ctrl+Alt+Z",
      "zoomFactor": 2,
      "timerShortcut": "",
      "timerMinutes": 10
    }
  }
})json";

} // namespace

// Qt Test runs each private slot as a test, except init(), cleanup() and the _data() functions. A
// test with a _data() function runs once per row, with init() and cleanup() around every row, so
// no row sees files left by another.
class TestSettingsFile : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString path() const { return dir->filePath("settings.bin"); }
    // The name under which the store keeps a bad file: its own path with ".corrupt" added, in the
    // same folder.
    QString corrupt() const { return dir->filePath("settings.bin.corrupt"); }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }
    // Deletes the folder with all that the test left in it. Stores local to a test are gone by
    // then, so a write made by their destructor still finds the folder.
    void cleanup() { dir.reset(); }

    void writesTwoSpacePrettyPrintInMemberOrder() {
        JsonFileStore store(path());
        store.set("settings", defaultSettings());
        QVERIFY(store.save().isOk());
        // A byte for byte comparison: indentation, member order, the form of numbers (1, not 1.0)
        // and the missing newline at the end all count. A change to the default settings has to be
        // made in kDefaultsFile too, at the same place.
        QCOMPARE(QString::fromUtf8(readAll(path())), QString::fromUtf8(kDefaultsFile));
        QCOMPARE(entries(dir->path()), QStringList({"settings.bin"})); // no temporary left
    }

    void keysKeepTheirPlace() {
        // Neither the outer nor the inner keys are in alphabetical order, so a store that sorted
        // them would fail here.
        writeAll(path(), R"({"zeta": 1, "settings": {"b": 1, "a": 2}, "alpha": true})");
        JsonFileStore store(path());
        store.set("settings", Json::parse(R"({"b": 3, "a": 2})"));
        store.set("new", "x");
        QVERIFY(store.save().isOk());
        // Parsing and dumping again drops the whitespace, leaving order and values to compare.
        // "settings" was replaced and stays second; "new" was not there before and goes last.
        QCOMPARE(Json::parse(readAll(path()).toStdString()).dump(),
                 std::string(R"({"zeta":1,"settings":{"b":3,"a":2},"alpha":true,"new":"x"})"));
    }

    void reopenReadsWhatWasSaved() {
        {
            // The inner block ends the first store before the second one opens, so the value can
            // only come from the file.
            JsonFileStore store(path());
            store.set("settings",
                      Json::parse(R"({"language": "ko-KR", "extra": [1, {"n": null}]})"));
            QVERIFY(store.save().isOk());
        }
        JsonFileStore again(path());
        QCOMPARE(again.get("settings").value().dump(),
                 std::string(R"({"language":"ko-KR","extra":[1,{"n":null}]})"));
        QVERIFY(!again.get("other").has_value());
    }

    void saveCreatesMissingFolders() {
        const QString nested = dir->filePath("a/b/com.zelkat.tovik/settings.bin");
        JsonFileStore store(nested);
        store.set("k", 1);
        QVERIFY(store.save().isOk());
        QCOMPARE(readAll(nested), QByteArray("{\n  \"k\": 1\n}"));
    }

    void saveFailureIsReported() {
        // A regular file where a folder is needed makes the save fail for every user. Taking away
        // write permission would not stop root.
        writeAll(dir->filePath("plainfile"), "x");
        JsonFileStore store(dir->filePath("plainfile/settings.bin"));
        store.set("k", 1);
        const Status saved = store.save();
        QVERIFY(!saved.isOk());
        QVERIFY2(saved.error().contains("plainfile"), qPrintable(saved.error()));
    }

    // A file of zero bytes counts as no file at all: nothing is moved aside. A file of blanks is
    // treated differently, see the "whitespace only" row of badFileIsKeptAside.
    void missingOrEmptyFileGivesEmptyStore_data() {
        QTest::addColumn<bool>("createFile");
        QTest::newRow("missing") << false;
        QTest::newRow("empty") << true;
    }
    void missingOrEmptyFileGivesEmptyStore() {
        QFETCH(bool, createFile);
        if (createFile)
            writeAll(path(), "");
        JsonFileStore store(path());
        QVERIFY(!store.get("settings").has_value());
        QVERIFY(!QFile::exists(corrupt()));
        QCOMPARE(QFile::exists(path()), createFile); // loading never creates or removes it
    }

    void badFileIsKeptAside_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not json") << QByteArray("settings: {scale = 2}");
        QTest::newRow("truncated") << QByteArray("{\n  \"settings\": {\n    \"theme\": \"da");
        // This row and the next are valid JSON; they are bad because the top level is not an
        // object.
        QTest::newRow("array") << QByteArray(R"([{"settings": {}}])");
        QTest::newRow("text") << QByteArray(R"("settings")");
        QTest::newRow("trailing garbage") << QByteArray(R"({"settings": {}} x)");
        QTest::newRow("invalid utf-8") << QByteArray("{\"settings\": {\"theme\": \"\xff\xfe\"}}");
        // The explicit length matters: without it the array would end at the first nul, and the
        // row would test an empty file instead.
        QTest::newRow("nul bytes") << QByteArray("\0\0\0\0", 4);
        QTest::newRow("whitespace only") << QByteArray(" \n\t ");
        // 5 + 200000 + 1 = 200006 bytes, far below the size limit, so it is the depth that gets
        // this file refused.
        QTest::newRow("nested too deep") << nestedArrays(100000);
    }
    void badFileIsKeptAside() {
        QFETCH(QByteArray, content);
        writeAll(dir->filePath("settings.bin.corrupt"), "an older bad file");
        writeAll(path(), content);

        // The capture has to exist before the store, because the file is loaded, and a bad one
        // reported, in the store's constructor.
        LogCapture log({"tovik.host"});
        JsonFileStore store(path());
        QVERIFY(!store.get("settings").has_value());
        QCOMPARE(readAll(corrupt()), content); // newest bad file replaced the older copy
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines()[0].contains("kept it as " + corrupt()), qPrintable(log.lines()[0]));

        store.set("settings", defaultSettings());
        QVERIFY(store.save().isOk());
        QCOMPARE(QString::fromUtf8(readAll(path())), QString::fromUtf8(kDefaultsFile));
        // Saving afterwards does not touch the copy; only another bad file would replace it.
        QCOMPARE(readAll(corrupt()), content);
        QCOMPARE(entries(dir->path()), QStringList({"settings.bin", "settings.bin.corrupt"}));
    }

    void folderInPlaceOfTheFile() {
        QVERIFY(QDir(dir->path()).mkpath("settings.bin/inner"));
        JsonFileStore store(path());
        QVERIFY(!store.get("settings").has_value());
        // A rename takes the folder as a whole, which frees the name so that the save below can
        // put a regular file there.
        QVERIFY(QFileInfo(corrupt()).isDir()); // moved aside, contents and all
        QVERIFY(QFileInfo::exists(corrupt() + "/inner"));
        store.set("k", true);
        QVERIFY(store.save().isOk());
        QCOMPARE(readAll(path()), QByteArray("{\n  \"k\": true\n}"));
    }

    void badFileThatCannotBeMovedIsNeverOverwritten() {
        writeAll(path(), "garbage");
        // A folder that is not empty cannot be replaced by a rename.
        QVERIFY(QDir(dir->path()).mkpath("settings.bin.corrupt/keep"));
        LogCapture log({"tovik.host"});
        JsonFileStore store(path());
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines()[0].contains("cannot move"), qPrintable(log.lines()[0]));
        QVERIFY(!store.get("settings").has_value());
        store.set("k", 1);
        // The store still holds "k", but the save must first get the bad file out of the way. As
        // that fails again, it reports the .corrupt path and leaves "garbage" where it is.
        const Status saved = store.save();
        QVERIFY(!saved.isOk());
        QVERIFY2(saved.error().contains("settings.bin.corrupt"), qPrintable(saved.error()));
        QCOMPARE(readAll(path()), QByteArray("garbage"));

        // Once the way is clear, the next save keeps the file and then writes.
        QVERIFY(QDir(corrupt()).removeRecursively());
        // No set() in between: the value from before the failed save is still in memory, and this
        // save writes it.
        QVERIFY(store.save().isOk());
        QCOMPARE(readAll(corrupt()), QByteArray("garbage"));
        QCOMPARE(readAll(path()), QByteArray("{\n  \"k\": 1\n}"));
    }

    // Whatever lies in place of the file, the store starts empty at once,
    // says so once, keeps it aside unread and writes a fresh file later.
    void hostileFileIsKeptAside_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("keptAs"); // kindAt() of the .corrupt path
        QTest::newRow("fifo") << "fifo" << "it is not a regular file" << "other";
        QTest::newRow("link to /dev/zero")
            << "link /dev/zero" << "it is a symbolic link" << "link to /dev/zero";
        QTest::newRow("link to a good file")
            << "link good" << "it is a symbolic link" << "link to good";
        QTest::newRow("dangling link") << "link missing" << "it is a symbolic link"
                                       << "link to missing";
        QTest::newRow("2 MiB file") << "large" << "it is larger than 1048576 bytes" << "file";
        QTest::newRow("folder") << "folder" << "it is a folder" << "folder";
    }
    void hostileFileIsKeptAside() {
        QFETCH(QString, kind);
        QFETCH(QString, problem);
        QFETCH(QString, keptAs);
        const QByteArray good = R"({"settings": {"theme": "dark"}})";
        // Written for every row, though only "link good" points to it; the check further down then
        // holds for all rows.
        writeAll(dir->filePath("good"), good);
        // Reading would hang on some of these: opening a fifo for reading waits for a writer, and
        // /dev/zero has no end. The store has to judge by the kind of entry before it reads
        // anything.
        if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
        else if (kind.startsWith("link "))
            QVERIFY(QFile::link(kind.mid(5) == "/dev/zero" ? kind.mid(5) : dir->filePath(kind.mid(5)),
                                path()));
        else if (kind == "large")
            writeAll(path(), paddedDocument(2 * JsonFileStore::kMaxFileBytes));
        else
            QVERIFY(QDir(dir->path()).mkdir("settings.bin"));

        LogCapture log({"tovik.host"});
        JsonFileStore store(path());
        QVERIFY(!store.get("settings").has_value());
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines()[0].contains("(" + problem + ")") &&
                     log.lines()[0].contains("kept it as " + corrupt()),
                 qPrintable(log.lines()[0]));
        // symLinkTarget() gives an absolute path, so the test's folder is cut out: "link to
        // <folder>/good" becomes "link to good". "link to /dev/zero" has nothing to cut.
        QCOMPARE(kindAt(corrupt()).replace(dir->path() + "/", ""), keptAs);
        QCOMPARE(readAll(dir->filePath("good")), good); // a link's target is left alone

        store.set("settings", defaultSettings());
        QVERIFY(store.save().isOk());
        // kindAt() would show a link here, so this proves that the save made a new regular file
        // and did not write through the old entry.
        QCOMPARE(kindAt(path()), QString("file"));
        QCOMPARE(QString::fromUtf8(readAll(path())), QString::fromUtf8(kDefaultsFile));
    }

    void fileOfTheLargestSizeIsRead() {
        // The limit is inclusive: a file of exactly kMaxFileBytes is read and not moved aside.
        const QByteArray largest = paddedDocument(JsonFileStore::kMaxFileBytes);
        writeAll(path(), largest);
        JsonFileStore store(path());
        QVERIFY(store.get("settings").value().contains("padding"));
        QVERIFY(!QFile::exists(corrupt()));
    }

    // The first save writes at once; saves that follow within the spacing
    // leave one write for later, made with what the store holds then.
    void savesAreSpaced() {
        // Held by pointer so that the test can end the store midway with reset() and then look at
        // the file.
        auto store = std::make_unique<JsonFileStore>(path(), JsonFileStore::FileForms{},
                                                     kLongSpacing);
        store->set("k", 1);
        QVERIFY(store->save().isOk());
        QCOMPARE(readAll(path()), QByteArray("{\n  \"k\": 1\n}"));
        // These four saves report success although none of them writes: the file stays at 1 while
        // get() already gives 5.
        for (int value = 2; value <= 5; ++value) {
            store->set("k", value);
            QVERIFY(store->save().isOk());
        }
        QCOMPARE(readAll(path()), QByteArray("{\n  \"k\": 1\n}"));
        QCOMPARE(store->get("k").value().dump(), Json(5).dump());

        // Writes the waiting save now instead of an hour later. Only the last value reaches the
        // file; 2, 3 and 4 never do.
        QVERIFY(store->flush().isOk());
        QCOMPARE(readAll(path()), QByteArray("{\n  \"k\": 5\n}"));
        QVERIFY(store->flush().isOk()); // nothing left: no write
        QCOMPARE(entries(dir->path()), QStringList({"settings.bin"}));

        // The store going away writes what is left.
        store->set("k", 6);
        QVERIFY(store->save().isOk());
        store.reset();
        QCOMPARE(readAll(path()), QByteArray("{\n  \"k\": 6\n}"));
    }

    void laterWriteFollowsByItself() {
        JsonFileStore store(path(), {}, std::chrono::milliseconds(20));
        store.set("k", 1);
        QVERIFY(store.save().isOk());
        store.set("k", 2);
        QVERIFY(store.save().isOk());
        // QTRY_COMPARE handles events while it waits, which lets the delayed write run. A plain
        // QCOMPARE would most likely still see 1.
        QTRY_COMPARE(readAll(path()), QByteArray("{\n  \"k\": 2\n}"));
    }

    void failedLaterWriteIsLoggedOnce() {
        // The spacing is long enough for the folder to be put in place before the delayed write is
        // due, and short enough for QTRY_COMPARE to see it fail within its default five seconds.
        JsonFileStore store(path(), {}, std::chrono::seconds(1));
        store.set("k", 1);
        QVERIFY(store.save().isOk());
        // A folder in the file's place: the new file cannot take its name.
        QVERIFY(QFile::remove(path()));
        // The inner folder matters: a rename cannot replace a folder that is not empty.
        QVERIFY(QDir(dir->path()).mkpath("settings.bin/keep"));

        LogCapture log({"tovik.host"});
        store.set("k", 2);
        QVERIFY(store.save().isOk()); // left for later: nobody waits for it
        QTRY_COMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines()[0].startsWith("Failed to save store file: cannot write " + path()),
                 qPrintable(log.lines()[0]));
        // A failed write spaces the next one too; its failure is not logged again.
        store.set("k", 3);
        QVERIFY(store.save().isOk());
        // The next try comes up to one second after the failed one, so 1.5 seconds cover it. The
        // count staying at 1 shows that the second failure was silent.
        QTest::qWait(1500);
        QCOMPARE(log.lines().size(), 1);

        QVERIFY(QDir(path()).removeRecursively());
        QVERIFY(store.save().isOk());
        // save() may write at once or leave the write for later, depending on the time passed;
        // flush() makes the result the same in both cases.
        QVERIFY(store.flush().isOk());
        QCOMPARE(readAll(path()), QByteArray("{\n  \"k\": 3\n}"));
    }

    void serviceWritesWhatIsLeftWhenTheApplicationQuits() {
        // With an hour between writes, no timer can be what brings the second value into the file.
        JsonFileStoreService service(dir->path(), {}, kLongSpacing);
        KeyValueStore* store = service.open("settings.bin").value();
        store->set("k", 1);
        QVERIFY(store->save().isOk());
        store->set("k", 2);
        QVERIFY(store->save().isOk());
        QCOMPARE(readAll(path()), QByteArray("{\n  \"k\": 1\n}"));

        // Leaving the event loop emits aboutToQuit; the service is still there.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        QCOMPARE(readAll(path()), QByteArray("{\n  \"k\": 2\n}"));
    }

    // A form changes what the file holds for one key, both ways; memory
    // keeps the value as set.
    void fileFormAppliesToReadsAndWrites() {
        writeAll(path(), R"({"live": {"on": true, "n": 1}, "other": {"on": true}})");
        // Works on a copy and changes "on" alone, so "n" passes through and the members keep their
        // order.
        const JsonFileStore::FileForm off = [](const Json& value) {
            Json filed = value;
            filed["on"] = false;
            return filed;
        };
        JsonFileStore store(path(), {{"live", off}});
        // The file says true, but the form is applied on loading, so the store starts with false.
        QCOMPARE(store.get("live").value().dump(), std::string(R"({"on":false,"n":1})"));
        store.set("live", Json{{"on", true}, {"n", 2}});
        QVERIFY(store.save().isOk());
        // Saving gives the form's result to the file only: memory still says true while the file
        // gets false. "other" has no form and keeps its true.
        QCOMPARE(store.get("live").value().dump(), std::string(R"({"on":true,"n":2})"));
        QCOMPARE(Json::parse(readAll(path()).toStdString()).dump(),
                 std::string(R"({"live":{"on":false,"n":2},"other":{"on":true}})"));
    }

    void parseDocumentAcceptsOnlyObjects_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("object") << QByteArray(R"({"a": 1})") << true;
        QTest::newRow("empty object") << QByteArray("{}") << true;
        // The three bytes of a UTF-8 byte order mark are skipped, and "{}" is what gets parsed.
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf{}") << true;
        QTest::newRow("number") << QByteArray("1") << false;
        QTest::newRow("null") << QByteArray("null") << false;
        QTest::newRow("comment") << QByteArray("{} // note") << false;
        // 1e999 is beyond the range of a double (about 1.8e308). The whole document is refused
        // rather than the number being changed.
        QTest::newRow("number overflow") << QByteArray(R"({"a": 1e999})") << false;
        // These two rows pin the depth limit from both sides: 64 arrays inside the outer object
        // pass, one more does not.
        QTest::newRow("arrays 64 deep") << nestedArrays(64) << true;
        QTest::newRow("arrays 65 deep") << nestedArrays(65) << false;
    }
    void parseDocumentAcceptsOnlyObjects() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, accepted);
        QCOMPARE(JsonFileStore::parseDocument(bytes).has_value(), accepted);
    }

    void oneStorePerFile() {
        JsonFileStoreService service(dir->path());
        const Result<KeyValueStore*> first = service.open("settings.bin");
        const Result<KeyValueStore*> second = service.open("settings.bin");
        const Result<KeyValueStore*> other = service.open("other.bin");
        QVERIFY(first && second && other);
        // The same pointer, not merely equal content. Two stores on one file would each save their
        // own state over the other's.
        QCOMPARE(first.value(), second.value());
        QVERIFY(first.value() != other.value());

        first.value()->set("settings", Json::object({{"theme", "dark"}}));
        QVERIFY(second.value()->get("settings").value()["theme"] == "dark");
        QVERIFY(!other.value()->get("settings").has_value());
        // Saved through the second handle, although the value was set through the first.
        QVERIFY(second.value()->save().isOk());
        QVERIFY(QFile::exists(path()));
    }

    // Only a plain name inside the service's folder will do. The first three rows name no file,
    // and the last two would lead out of the folder.
    void openRefusesOtherThanFileNames_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("dot") << ".";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("path") << "../settings.bin";
        QTest::newRow("absolute") << "/etc/settings.bin";
    }
    void openRefusesOtherThanFileNames() {
        QFETCH(QString, name);
        JsonFileStoreService service(dir->path());
        const Result<KeyValueStore*> opened = service.open(name);
        QVERIFY(!opened.isOk());
        QVERIFY(opened.error().contains("invalid store file name"));
    }

    void dataFolder_data() {
        // Null and empty differ here: QByteArray() removes the variable, while QByteArray("") sets
        // it to an empty text. Both must give the folder under the home folder, and so must a
        // relative path.
        QTest::addColumn<QByteArray>("xdgDataHome"); // null: unset
        QTest::addColumn<QString>("expected");       // "~" is the home folder
        QTest::newRow("set") << QByteArray("/srv/data") << "/srv/data/com.zelkat.tovik";
        QTest::newRow("trailing slash") << QByteArray("/srv/data/") << "/srv/data/com.zelkat.tovik";
        QTest::newRow("unset") << QByteArray() << "~/.local/share/com.zelkat.tovik";
        QTest::newRow("empty") << QByteArray("") << "~/.local/share/com.zelkat.tovik";
        QTest::newRow("relative") << QByteArray("data") << "~/.local/share/com.zelkat.tovik";
    }
    void dataFolder() {
#ifndef Q_OS_LINUX
        QSKIP("the XDG data folder is Linux's");
#endif
        QFETCH(QByteArray, xdgDataHome);
        QFETCH(QString, expected);
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        // Tells a variable that was unset from one set to nothing, so that the environment is put
        // back exactly as it was.
        const bool wasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        if (xdgDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", xdgDataHome);
        // The result is only stored here and compared after the environment is restored: a failing
        // QCOMPARE returns at once and would leave the changed variable to the tests that follow.
        const QString folder = applicationDataDirectory("com.zelkat.tovik");
        if (wasSet)
            qputenv("XDG_DATA_HOME", saved);
        else
            qunsetenv("XDG_DATA_HOME");
        QCOMPARE(folder, QString(expected).replace("~", QDir::homePath()));
    }
};

// Creates a QCoreApplication without any GUI, so no display is needed. The delayed writes and the
// aboutToQuit test depend on its event handling.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settings_file.moc"
