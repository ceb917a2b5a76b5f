// Accelerator texts: what parses to which modifiers and key position, the
// canonical text, and the refusals with the part they name.

#include "core/Accelerator.h"

#include <QSet>
#include <QTest>

using namespace tovik;

Q_DECLARE_METATYPE(tovik::ShortcutModifiers)

namespace {

using M = ShortcutModifier;

} // namespace

class TestAccelerator : public QObject {
    Q_OBJECT

private slots:
    void accepted_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<ShortcutModifiers>("modifiers");
        QTest::addColumn<QString>("key");
        QTest::addColumn<uint>("x11Keycode");
        QTest::addColumn<int>("macKeyCode");
        QTest::addColumn<QString>("canonical");

        const ShortcutModifiers none;
        QTest::newRow("default") << "Alt+`" << ShortcutModifiers(M::Alt) << "`" << 49u << 0x32
                                 << "Alt+`";
        QTest::newRow("help") << "Shift+/" << ShortcutModifiers(M::Shift) << "/" << 61u << 0x2C
                              << "Shift+/";
        QTest::newRow("lower-case letter")
            << "Alt+q" << ShortcutModifiers(M::Alt) << "Q" << 24u << 0x0C << "Alt+Q";
        QTest::newRow("letter A") << "Ctrl+A" << ShortcutModifiers(M::Ctrl) << "A" << 38u << 0x00
                                  << "Ctrl+A";
        QTest::newRow("lower-case modifiers")
            << "ctrl+shift+z" << (M::Ctrl | M::Shift) << "Z" << 52u << 0x06 << "Ctrl+Shift+Z";
        QTest::newRow("any order")
            << "Command+Alt+Shift+Ctrl+K" << (M::Ctrl | M::Shift | M::Alt | M::Command) << "K"
            << 45u << 0x28 << "Ctrl+Shift+Alt+Command+K";
        QTest::newRow("Control") << "Control+1" << ShortcutModifiers(M::Ctrl) << "1" << 10u << 0x12
                                 << "Ctrl+1";
        QTest::newRow("Option") << "Option+`" << ShortcutModifiers(M::Alt) << "`" << 49u << 0x32
                                << "Alt+`";
        QTest::newRow("Super") << "Super+Space" << ShortcutModifiers(M::Command) << "Space" << 65u
                               << 0x31 << "Command+Space";
        QTest::newRow("Meta") << "META+0" << ShortcutModifiers(M::Command) << "0" << 19u << 0x1D
                              << "Command+0";
        QTest::newRow("no modifier") << "F1" << none << "F1" << 67u << 0x7A << "F1";
        QTest::newRow("F12") << "Shift+F12" << ShortcutModifiers(M::Shift) << "F12" << 96u << 0x6F
                             << "Shift+F12";
        QTest::newRow("F24 has no Mac key") << "f24" << none << "F24" << 202u << -1 << "F24";
        QTest::newRow("arrow") << "Alt+ArrowUp" << ShortcutModifiers(M::Alt) << "ArrowUp" << 111u
                               << 0x7E << "Alt+ArrowUp";
        QTest::newRow("named key any case") << "ctrl+pagedown" << ShortcutModifiers(M::Ctrl)
                                            << "PageDown" << 117u << 0x79 << "Ctrl+PageDown";
        QTest::newRow("Escape") << "Escape" << none << "Escape" << 9u << 0x35 << "Escape";
        QTest::newRow("Enter") << "Ctrl+Enter" << ShortcutModifiers(M::Ctrl) << "Enter" << 36u
                               << 0x24 << "Ctrl+Enter";
        QTest::newRow("minus") << "Ctrl+-" << ShortcutModifiers(M::Ctrl) << "-" << 20u << 0x1B
                               << "Ctrl+-";
        QTest::newRow("equals") << "Ctrl+=" << ShortcutModifiers(M::Ctrl) << "=" << 21u << 0x18
                                << "Ctrl+=";
        QTest::newRow("brackets") << "Alt+[" << ShortcutModifiers(M::Alt) << "[" << 34u << 0x21
                                  << "Alt+[";
        QTest::newRow("backslash")
            << "Alt+\\" << ShortcutModifiers(M::Alt) << "\\" << 51u << 0x2A << "Alt+\\";
        QTest::newRow("quote") << "Alt+'" << ShortcutModifiers(M::Alt) << "'" << 48u << 0x27
                               << "Alt+'";
        QTest::newRow("spaces around parts") << " Ctrl + Alt + Delete " << (M::Ctrl | M::Alt)
                                             << "Delete" << 119u << 0x75 << "Ctrl+Alt+Delete";
    }
    void accepted() {
        QFETCH(QString, text);
        QFETCH(ShortcutModifiers, modifiers);
        QFETCH(QString, key);
        QFETCH(uint, x11Keycode);
        QFETCH(int, macKeyCode);
        QFETCH(QString, canonical);

        const auto parsed = parseAccelerator(text);
        QVERIFY2(parsed.isOk(), qPrintable(parsed.isOk() ? QString() : parsed.error()));
        QCOMPARE(parsed.value().modifiers, modifiers);
        QCOMPARE(parsed.value().key, key);
        QCOMPARE(parsed.value().x11Keycode(), x11Keycode);
        QCOMPARE(parsed.value().macKeyCode, macKeyCode);
        QCOMPARE(parsed.value().text(), canonical);
        // The canonical text reads back as the same shortcut.
        const auto again = parseAccelerator(canonical);
        QVERIFY(again.isOk());
        QVERIFY(again.value() == parsed.value());
    }

    // Every key the recorder writes parses, each to a position of its own.
    void recorderKeysAreDistinct() {
        QStringList keys = {"ArrowUp",   "ArrowDown", "ArrowLeft", "ArrowRight", "Space", "-",
                            "=",         "`",         "[",         "]",          "\\",    ";",
                            "'",         ",",         ".",         "/",          "Enter", "Escape",
                            "Backspace", "Tab",       "Delete",    "Insert",     "Home",  "End",
                            "PageUp",    "PageDown"};
        for (char c = '0'; c <= '9'; ++c)
            keys << QString(QLatin1Char(c));
        for (char c = 'A'; c <= 'Z'; ++c)
            keys << QString(QLatin1Char(c));
        for (int f = 1; f <= 24; ++f)
            keys << QStringLiteral("F%1").arg(f);

        QSet<uint> codes;
        for (const QString& key : keys) {
            const auto parsed = parseAccelerator(QStringLiteral("Ctrl+") + key);
            QVERIFY2(parsed.isOk(), qPrintable(key));
            QCOMPARE(parsed.value().key, key);
            codes.insert(parsed.value().x11Keycode());
        }
        QCOMPARE(codes.size(), keys.size());
    }

    void refused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << ""
                               << "empty accelerator";
        QTest::newRow("blank") << "  "
                               << "empty accelerator";
        QTest::newRow("unknown key") << "Ctrl+Foo"
                                     << "unknown key \"Foo\" in \"Ctrl+Foo\"";
        QTest::newRow("character not a key") << "Shift+?"
                                             << "unknown key \"?\" in \"Shift+?\"";
        QTest::newRow("unknown modifier") << "Hyper+A"
                                          << "unknown modifier \"Hyper\" in \"Hyper+A\"";
        QTest::newRow("modifier only") << "Ctrl"
                                       << "no key in \"Ctrl\"";
        QTest::newRow("modifiers only") << "Ctrl+Shift"
                                        << "no key in \"Ctrl+Shift\"";
        QTest::newRow("two keys") << "A+B"
                                  << "two keys \"A\" and \"B\" in \"A+B\"";
        QTest::newRow("two keys after modifier") << "Alt+F1+F2"
                                                 << "two keys \"F1\" and \"F2\" in \"Alt+F1+F2\"";
        QTest::newRow("modifier after key") << "A+Ctrl"
                                            << "modifier \"Ctrl\" after the key in "
                                               "\"A+Ctrl\"";
        QTest::newRow("duplicate modifier")
            << "Ctrl+Shift+Ctrl+A"
            << "duplicate modifier \"Ctrl\" in \"Ctrl+Shift+Ctrl+A\"";
        QTest::newRow("duplicate through alias")
            << "Alt+Option+A"
            << "duplicate modifier \"Option\" in \"Alt+Option+A\"";
        QTest::newRow("trailing plus") << "Ctrl+"
                                       << "trailing \"+\" with no key in \"Ctrl+\"";
        QTest::newRow("plus as key") << "Ctrl++"
                                     << "\"+\" is not a key (write \"Shift+=\") in \"Ctrl++\"";
        QTest::newRow("plus alone") << "+"
                                    << "\"+\" is not a key (write \"Shift+=\") in \"+\"";
        QTest::newRow("leading plus") << "+A"
                                      << "empty part in \"+A\"";
        QTest::newRow("double plus") << "Ctrl++A"
                                     << "empty part in \"Ctrl++A\"";
        QTest::newRow("blank part") << "Ctrl+ +A"
                                    << "empty part in \"Ctrl+ +A\"";
        // Texts from the settings file are quoted at most 64 characters long.
        const QString x64(64, QLatin1Char('X'));
        const QString longKey(1'000'000, QLatin1Char('X'));
        QTest::newRow("long key") << "Ctrl+" + longKey
                                  << "unknown key \"" + x64 + "…\" in \"Ctrl+" + x64.left(59) +
                                         "…\"";
        QTest::newRow("long modifier") << longKey + "+A"
                                       << "unknown modifier \"" + x64 + "…\" in \"" + x64 + "…\"";
        QTest::newRow("64 characters are kept whole")
            << "Ctrl+" + x64.left(59)
            << "unknown key \"" + x64.left(59) + "\" in \"Ctrl+" + x64.left(59) + "\"";
        // A cut never splits a character outside the Basic Multilingual Plane.
        QTest::newRow("surrogate pair at the cut")
            << QString(63, QLatin1Char('a')) + QString::fromUtf8("😀😀")
            << "unknown key \"" + QString(63, QLatin1Char('a')) + "…\" in \"" +
                   QString(63, QLatin1Char('a')) + "…\"";
    }
    void refused() {
        QFETCH(QString, text);
        QFETCH(QString, error);
        const auto parsed = parseAccelerator(text);
        QVERIFY(!parsed.isOk());
        QCOMPARE(parsed.error(), error);
    }

    // Without Ctrl, Alt or Command a global grab would take the key from
    // every other application; Shift alone still types, F1-F24 type nothing.
    void grabsTypingKey_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("typing");
        QTest::newRow("A") << "A" << true;
        QTest::newRow("Shift+A") << "Shift+A" << true;
        QTest::newRow("Escape") << "Escape" << true;
        QTest::newRow("Space") << "Space" << true;
        QTest::newRow("Shift+/") << "Shift+/" << true;
        QTest::newRow("ArrowUp") << "ArrowUp" << true;
        QTest::newRow("F5") << "F5" << false;
        QTest::newRow("F1") << "F1" << false;
        QTest::newRow("Shift+F24") << "Shift+F24" << false;
        QTest::newRow("Ctrl+A") << "Ctrl+A" << false;
        QTest::newRow("Alt+`") << "Alt+`" << false;
        QTest::newRow("Super+X") << "Super+X" << false;
        QTest::newRow("Shift+Command+K") << "Shift+Command+K" << false;
        QTest::newRow("Ctrl+Shift+1") << "Ctrl+Shift+1" << false;
    }
    void grabsTypingKey() {
        QFETCH(QString, text);
        QFETCH(bool, typing);
        const auto parsed = parseAccelerator(text);
        QVERIFY2(parsed.isOk(), qPrintable(text));
        QCOMPARE(tovik::grabsTypingKey(parsed.value()), typing);
    }

    void equalityIgnoresSpelling() {
        QVERIFY(parseAccelerator("alt+`").value() == parseAccelerator("Option+`").value());
        QVERIFY(!(parseAccelerator("Alt+`").value() == parseAccelerator("Ctrl+`").value()));
        QVERIFY(!(parseAccelerator("Alt+1").value() == parseAccelerator("Alt+2").value()));
    }
};

QTEST_GUILESS_MAIN(TestAccelerator)
#include "tst_accelerator.moc"
