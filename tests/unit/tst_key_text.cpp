// What keys type on XKB layouts, from xkbcommon's own layout data: levels
// chosen by Shift, Caps Lock, AltGr and NumLock, the group in effect, dead
// keys through the compose table, and the cap letters of chords.

#include "platform/x11/XkbKeyText.h"

#include <QTest>

using namespace tovik;

namespace {

constexpr QStringView kNothing = u"-";

// Core modifier bits by the letters the rows use.
xkb_mod_mask_t modifiersOf(QStringView letters) {
    xkb_mod_mask_t mask = 0;
    for (const QChar letter : letters) {
        switch (letter.unicode()) {
        case 'S':
            mask |= 0x01;
            break; // Shift
        case 'L':
            mask |= 0x02;
            break; // Lock (Caps Lock)
        case 'C':
            mask |= 0x04;
            break; // Control
        case 'A':
            mask |= 0x08;
            break; // Mod1 (Alt)
        case 'N':
            mask |= 0x10;
            break; // Mod2 (NumLock)
        case 'W':
            mask |= 0x40;
            break; // Mod4 (Super)
        case 'G':
            mask |= 0x80;
            break; // Mod5 (AltGr)
        default:
            qFatal("no modifier %c", char(letter.unicode()));
        }
    }
    return mask;
}

XkbHandle<xkb_keymap> keymapOf(xkb_context* context, const char* layouts,
                               const char* options = nullptr) {
    const xkb_rule_names names{nullptr, nullptr, layouts, nullptr, options};
    return XkbHandle<xkb_keymap>(
        xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
}

} // namespace

// The keys of a row played on `text`: what each press typed.
QStringList play(XkbKeyText& text, const QString& keys) {
    QStringList shown;
    for (QStringView key : QStringView(keys).split(u' ')) {
        const bool down = !key.startsWith(u'^');
        const bool up = !key.startsWith(u'v');
        if (!down || !up)
            key = key.mid(1);
        const qsizetype colon = key.indexOf(u':');
        const auto code = xkb_keycode_t(key.mid(colon + 1).toUInt());
        if (down) {
            const std::optional<QString> typed = text.pressText(code, modifiersOf(key.left(colon)));
            shown.append(typed ? *typed : kNothing.toString());
        }
        if (up)
            text.release(code);
    }
    return shown;
}

class TestKeyText : public QObject {
    Q_OBJECT

    XkbHandle<xkb_context> m_context{xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES)};
    XkbHandle<xkb_compose_table> m_compose;

private slots:
    void initTestCase() {
        // The system's layout data only: nothing of the user's ~/.xkb.
        QVERIFY(xkb_context_include_path_append_default(m_context.get()));
        m_compose.reset(
            xkb_compose_table_new_from_locale(m_context.get(), "C", XKB_COMPOSE_COMPILE_NO_FLAGS));
        QVERIFY(m_compose);
    }

    // Keys by their X key codes (evdev + 8), each "<modifiers>:<code>" for
    // a tap, "v" before it for a press alone, "^" for a release alone; what
    // each press types, "-" for no text.
    void typedText_data() {
        QTest::addColumn<QString>("layouts");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("typed");
        const auto row = [](const char* name, const char* layouts, int group, const char* keys,
                            const QStringList& typed) {
            QTest::newRow(name) << layouts << group << keys << typed;
        };
        // US
        row("us letters", "us", 0, ":38 S:38 L:38 LS:38", {"a", "A", "A", "a"});
        row("us code", "us", 0, ":41 :32 :27 :65 S:18 :12 S:19 S:47",
            {"f", "o", "r", " ", "(", "3", ")", ":"});
        row("us named keys", "us", 0, ":36 :23 :22 :9 :119 :50 :67",
            {"-", "-", "-", "-", "-", "-", "-"});
        row("us keypad", "us", 0, "N:87 :87", {"1", "-"});
        row("us chords", "us", 0, "C:38 CS:28 A:41 W:18 C:36 C:65", {"A", "T", "F", "9", "-", "-"});
        row("us no dead keys", "us", 0, ":49 S:49 :26", {"`", "~", "e"});
        // German, QWERTZ: the Z and Y swap, umlauts, AltGr, dead ^ and ´
        row("de letters", "de", 0, ":29 :52 :34 S:34 :20 S:11",
            {"z", "y", "\u00fc", "\u00dc", "\u00df", "\""});
        row("de altgr", "de", 0, "G:24 G:16 G:26", {"@", "{", "\u20ac"});
        row("de dead circumflex", "de", 0, ":49 :26 :49 :30", {"", "\u00ea", "", "\u00fb"});
        row("de dead acute", "de", 0, ":21 :26 S:21 :38", {"", "\u00e9", "", "\u00e0"});
        // The compose table gives the apostrophe, as X input methods type it.
        row("de dead key then space", "de", 0, ":21 :65", {"", "'"});
        row("de dead key then no match", "de", 0, ":49 :24 :24", {"", "", "q"});
        row("de dead key then a key without text", "de", 0, ":49 :22 :49 :113 :26",
            {"", "-", "", "-", "e"});
        row("de shift passes a dead key", "de", 0, ":49 :50 S:26", {"", "-", "\u00ca"});
        row("de caps lock", "de", 0, "L:34 L:29", {"\u00dc", "Z"});
        row("de chords by the layout's letter", "de", 0, "C:29 C:52 CS:34", {"Z", "Y", "\u00dc"});
        // French, AZERTY: letters moved, digits shifted, dead ^ and ¨
        row("fr letters", "fr", 0, ":24 :38 :25 :52", {"a", "q", "z", "w"});
        row("fr digits row", "fr", 0, ":10 S:10 :11 :19 S:19", {"&", "1", "\u00e9", "\u00e0", "0"});
        row("fr dead circumflex", "fr", 0, ":34 :26 S:34 :26", {"", "\u00ea", "", "\u00eb"});
        row("fr altgr", "fr", 0, "G:11 G:19", {"~", "@"});
        row("fr chord", "fr", 0, "C:24 C:52", {"A", "W"});
        // The group in effect picks the layout.
        row("us,de first group", "us,de", 0, ":29 :52", {"y", "z"});
        row("us,de second group", "us,de", 1, ":29 :52 :34", {"z", "y", "\u00fc"});
        row("us,de chord in the second group", "us,de", 1, "C:29", {"Z"});
        row("us,fr locked second group", "us,fr", 1, ":24 S:10", {"a", "1"});
    }
    void typedText() {
        QFETCH(QString, layouts);
        QFETCH(int, group);
        QFETCH(QString, keys);
        QFETCH(QStringList, typed);
        const XkbHandle<xkb_keymap> keymap = keymapOf(m_context.get(), qPrintable(layouts));
        QVERIFY(keymap);
        XkbKeyText text(keymap.get(), m_compose.get());
        text.setGroup(0, 0, group);
        QCOMPARE(play(text, keys), typed);
    }

    // A layout switch by a key applies from the next key on: locked by a
    // tap, or held while its key is down.
    void keysSwitchTheGroup_data() {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<int>("group");
        // Caps Lock (66) switches to the next group.
        QTest::newRow("locked by a key")
            << "grp:caps_toggle"
            << ":52 :66 :52 :66 :52" << QStringList{"z", "-", "y", "-", "z"} << 0;
        QTest::newRow("locked, left there") << "grp:caps_toggle"
                                            << ":66 :34" << QStringList{"-", "\u00fc"} << 1;
        // Right Alt (108) chooses the second group while held.
        QTest::newRow("held") << "grp:switch"
                              << ":52 v:108 :52 ^:108 :52" << QStringList{"z", "-", "y", "z"} << 0;
    }
    void keysSwitchTheGroup() {
        QFETCH(QString, options);
        QFETCH(QString, keys);
        QFETCH(QStringList, typed);
        QFETCH(int, group);
        const XkbHandle<xkb_keymap> keymap =
            keymapOf(m_context.get(), "us,de", qPrintable(options));
        QVERIFY(keymap);
        XkbKeyText text(keymap.get(), m_compose.get());
        QCOMPARE(play(text, keys), typed);
        QCOMPARE(text.group(), xkb_layout_index_t(group));
    }

    // The compose key (Right Alt here) starts a sequence of the locale's table.
    void composeKey_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("typed");
        QTest::newRow("o e") << ":108 :32 :26" << QStringList{"", "", "\u0153"};
        QTest::newRow("quote a") << ":108 S:48 :38" << QStringList{"", "", "\u00e4"};
        QTest::newRow("x x") << ":108 :53 :53" << QStringList{"", "", "\u00d7"};
        QTest::newRow("broken by F5") << ":108 :71 :53" << QStringList{"", "-", "x"};
    }
    void composeKey() {
        QFETCH(QString, keys);
        QFETCH(QStringList, typed);
        const XkbHandle<xkb_keymap> keymap = keymapOf(m_context.get(), "us", "compose:ralt");
        QVERIFY(keymap);
        XkbKeyText text(keymap.get(), m_compose.get());
        QCOMPARE(play(text, keys), typed);
    }

    // A switch that no key made, as the server tells it, applies at once.
    void groupSetByTheServer() {
        const XkbHandle<xkb_keymap> keymap = keymapOf(m_context.get(), "us,de");
        QVERIFY(keymap);
        XkbKeyText text(keymap.get(), m_compose.get());
        QCOMPARE(play(text, ":52"), QStringList{"z"});
        text.setGroup(0, 0, 1);
        QCOMPARE(play(text, ":52"), QStringList{"y"});
        text.setGroup(0, 0, 0);
        QCOMPARE(play(text, ":52"), QStringList{"z"});
    }

    // Without a compose table a dead key types nothing, and the next key
    // types as itself.
    void withoutComposeTable() {
        const XkbHandle<xkb_keymap> keymap = keymapOf(m_context.get(), "de");
        QVERIFY(keymap);
        XkbKeyText text(keymap.get(), nullptr);
        QCOMPARE(play(text, ":49 :26"), (QStringList{"-", "e"}));
    }

    // The environment's locale picks the table; one without a table gives none.
    void composeTableOfTheEnvironment_data() {
        QTest::addColumn<QByteArray>("lcAll");
        QTest::addColumn<bool>("found");
        QTest::newRow("unset") << QByteArray() << true;
        QTest::newRow("German") << QByteArray("de_DE.UTF-8") << true;
        QTest::newRow("no such locale") << QByteArray("xx_NOWHERE.UTF-8") << false;
    }
    void composeTableOfTheEnvironment() {
        QFETCH(QByteArray, lcAll);
        QFETCH(bool, found);
        const QByteArray saved[] = {qgetenv("LC_ALL"), qgetenv("LC_CTYPE"), qgetenv("LANG")};
        qunsetenv("LC_CTYPE");
        qunsetenv("LANG");
        if (lcAll.isEmpty())
            qunsetenv("LC_ALL");
        else
            qputenv("LC_ALL", lcAll);
        const bool made = bool(composeTableForEnvironment(m_context.get()));
        int i = 0;
        for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
            if (saved[i].isNull())
                qunsetenv(name);
            else
                qputenv(name, saved[i]);
            ++i;
        }
        QCOMPARE(made, found);
    }
};

QTEST_GUILESS_MAIN(TestKeyText)
#include "tst_key_text.moc"
