// Excluded applications: which window classes match, how the stored list is
// read, and how the host holds the echo while one has the focus.

#include "fakes/MemoryStoreService.h"

#include "app/ExcludedApps.h"
#include "app/PrivacyGuard.h"
#include "core/WindowClass.h"
#include "core/bus/BusCodec.h"
#include "core/bus/BusNames.h"
#include "core/bus/HostBus.h"
#include "pages/shared/Settings.h"
#include "pages/shared/SettingsStore.h"
#include "platform/FocusedAppWatch.h"

#include <QTest>

using namespace tovik;

namespace {

// A focus the test moves.
class FakeFocusWatch : public FocusedAppWatch {
public:
    void start(Changed changed) override { m_changed = std::move(changed); }
    void focus(const QString& instance, const QString& className, bool own = false) {
        m_changed(FocusedApp{WindowClass{instance, className}, own});
    }

private:
    Changed m_changed;
};

Json parse(const char* text) { return Json::parse(text); }

QStringList listOf(const Json& json) {
    QStringList list;
    for (const Json& entry : json)
        list << QString::fromStdString(entry.get<std::string>());
    return list;
}

} // namespace

class TestExcludedApps : public QObject {
    Q_OBJECT

private slots:
    // Exact names, either of the two, in any case; no patterns, no parts.
    void classesMatch_data() {
        QTest::addColumn<QString>("instance");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("matches");
        const QStringList names{"keepassxc", "Pinentry", "SshAskpass"};
        QTest::newRow("the instance") << "keepassxc" << "KeePassXC" << names << true;
        QTest::newRow("the class") << "pinentry-gtk-2" << "Pinentry" << names << true;
        QTest::newRow("another case") << "x11-ssh-askpass" << "sshaskpass" << names << true;
        QTest::newRow("neither") << "xterm" << "XTerm" << names << false;
        QTest::newRow("a part of a name") << "keepass" << "KeePass" << names << false;
        QTest::newRow("a longer name") << "keepassxc-proxy" << "" << names << false;
        QTest::newRow("a pattern is a name") << "pinentry-qt" << "" << QStringList{"pinentry*"}
                                             << false;
        QTest::newRow("no class at all") << "" << "" << names << false;
        QTest::newRow("an empty list") << "keepassxc" << "KeePassXC" << QStringList{} << false;
    }
    void classesMatch() {
        QFETCH(QString, instance);
        QFETCH(QString, className);
        QFETCH(QStringList, names);
        QTEST(matchesAny(WindowClass{instance, className}, names), "matches");
    }

    // The stored list as the host and the panel read it.
    void storedListIsCleaned_data() {
        QTest::addColumn<QString>("keyboard"); // the stored section
        QTest::addColumn<QStringList>("read");
        QTest::newRow("missing: the default list") << "{}" << defaultExcludedApps();
        QTest::newRow("not a list: the default list")
            << R"({"excludedApps": "keepassxc"})" << defaultExcludedApps();
        QTest::newRow("empty: nothing excluded") << R"({"excludedApps": []})" << QStringList{};
        QTest::newRow("texts only, trimmed, no empties")
            << R"({"excludedApps": [" KeePassXC ", 3, null, "", "  ", ["x"], "pinentry"]})"
            << QStringList{"KeePassXC", "pinentry"};
        QTest::newRow("the same name once, whatever its case")
            << R"({"excludedApps": ["Pinentry", "pinentry", "PINENTRY ", "lxpolkit"]})"
            << QStringList{"Pinentry", "lxpolkit"};
        QTest::newRow("a name too long is left out")
            << QString(R"({"excludedApps": ["%1", "enpass"]})")
                   .arg(QString(kMaxListEntryLength + 1, QLatin1Char('a')))
            << QStringList{"enpass"};
    }
    void storedListIsCleaned() {
        QFETCH(QString, keyboard);
        const Json section = Json::parse(keyboard.toStdString());
        QTEST(KeyboardSettings::fromJson(section).excludedApps, "read");
        QTEST(KeyboardSettings::asStored(section).excludedApps, "read");
    }

    void storedListIsBounded() {
        Json many = Json::array();
        for (int i = 0; i < kMaxListEntries + 10; ++i)
            many.push_back(QStringLiteral("app%1").arg(i).toStdString());
        const QStringList read =
            KeyboardSettings::fromJson(Json{{"excludedApps", many}}).excludedApps;
        QCOMPARE(read.size(), kMaxListEntries);
        QCOMPARE(read.first(), QString("app0"));
        QCOMPARE(read.last(), QStringLiteral("app%1").arg(kMaxListEntries - 1));
    }

    // The default list keeps its place in the section (only the echo's
    // monitors and position follow it) and survives a round trip; a changed
    // list is written as the array it is.
    void listRoundTrips() {
        const Json defaults = KeyboardSettings().toJson();
        QCOMPARE(std::prev(defaults.end(), 3).key(), std::string("excludedApps"));
        QCOMPARE(std::prev(defaults.end(), 2).key(), std::string("echoMonitors"));
        QCOMPARE(std::prev(defaults.end()).key(), std::string("echoPosition"));
        QCOMPARE(listOf(defaults.at("excludedApps")), defaultExcludedApps());
        QVERIFY(!defaultExcludedApps().isEmpty());
        QCOMPARE(cleanedList(defaultExcludedApps()), defaultExcludedApps());
        KeyboardSettings changed;
        changed.excludedApps = {"KeePassXC", "my-prompt"};
        QCOMPARE(KeyboardSettings::fromJson(changed.toJson()), changed);
        const Json members = SectionChange<KeyboardSettings>()
                                 .set(&KeyboardSettings::excludedApps, changed.excludedApps)
                                 .members();
        QCOMPARE(members.dump(), parse(R"({"excludedApps": ["KeePassXC", "my-prompt"]})").dump());
    }

    // The host: the guard holds while an excluded window has the focus, from
    // the stored list and every change of it; the panel's question names the
    // last application that was not this one.
    void hostHoldsWhileAnExcludedAppHasTheFocus() {
        HostBus bus;
        MemoryStoreService stores;
        stores.open(kSettingsFileName).value()->set(
            kSettingsKey, parse(R"({"keyboard": {"excludedApps": ["Secrets"]}})"));
        PrivacyGuard guard;
        auto watch = std::make_unique<FakeFocusWatch>();
        FakeFocusWatch& focus = *watch;
        ExcludedApps apps(bus, stores, guard, std::move(watch));
        const auto held = [&] { return guard.isActive(PrivacyGuard::Source::ExcludedApp); };
        const auto lastForeign = [&] { return bus.invokeSync(commands::lastForeignApp).value(); };

        QCOMPARE(lastForeign(), std::nullopt);
        focus.focus("secrets", "Secrets");
        QVERIFY(held());
        QVERIFY(guard.hides(PrivacyGuard::Echo::Key));
        QVERIFY(guard.hides(PrivacyGuard::Echo::Button));
        focus.focus("xterm", "XTerm");
        QVERIFY(!held());
        QCOMPARE(lastForeign(), std::optional<QString>("XTerm"));
        // Our own window is never excluded nor remembered; nor is a window
        // that names no application.
        focus.focus("tovik", "Secrets", true);
        QVERIFY(!held());
        focus.focus("", "");
        QCOMPARE(lastForeign(), std::optional<QString>("XTerm"));
        focus.focus("keepassxc", "");
        QCOMPARE(lastForeign(), std::optional<QString>("keepassxc"));
        QVERIFY(!held()); // not in the stored list

        // A change of the list takes effect on the window that has the focus.
        bus.emitEvent(EventTarget::all(), events::keyboardSettingsUpdated,
                      parse(R"({"excludedApps": ["KeePassXC"]})"));
        QVERIFY(held());
        bus.emitEvent(EventTarget::all(), events::keyboardSettingsUpdated, parse("{}"));
        QVERIFY(held()); // the default list has it too
        bus.emitEvent(EventTarget::all(), events::keyboardSettingsUpdated,
                      parse(R"({"excludedApps": []})"));
        QVERIFY(!held());
    }

    void withoutAStoredListTheDefaultsHold() {
        HostBus bus;
        MemoryStoreService stores;
        PrivacyGuard guard;
        auto watch = std::make_unique<FakeFocusWatch>();
        FakeFocusWatch& focus = *watch;
        ExcludedApps apps(bus, stores, guard, std::move(watch));
        focus.focus("pinentry", "Pinentry");
        QVERIFY(guard.isActive(PrivacyGuard::Source::ExcludedApp));
        focus.focus("gedit", "Gedit");
        QVERIFY(!guard.isActive(PrivacyGuard::Source::ExcludedApp));
    }
};

QTEST_GUILESS_MAIN(TestExcludedApps)
#include "tst_excluded_apps.moc"
