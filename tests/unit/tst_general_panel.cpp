// The General panel against a fake host on the bus: the login-item switch
// with its messages and its revert on failure, the language choice, and on
// macOS the permission checks (after the login-item answer, one after the
// other) and requests.

#include "fakes/LogCapture.h"
#include "fakes/MemoryStoreService.h"
#include "fakes/NotifierSpy.h"

#include "core/bus/HostBus.h"
#include "pages/settings/PanelContext.h"
#include "pages/settings/PlatformInfo.h"
#include "pages/settings/controls/ToggleSwitch.h"
#include "pages/settings/panels/GeneralPanel.h"
#include "pages/settings/panels/LanguageSelector.h"
#include "pages/settings/panels/PermissionSection.h"
#include "pages/shared/Catalogue.h"
#include "pages/shared/SettingsModel.h"
#include "pages/shared/SettingsStore.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <map>

using namespace tovik;

namespace {

const QString kAccessibility = "check_accessibility_permission";
const QString kInputMonitoring = "check_input_monitoring_permission";
const QString kScreenRecording = "check_screen_recording_permission";
const QString kIsEnabled = "autostart_is_enabled";
const QString kWayland = "wayland_session";

// The host's answer by command: "true", "false", or "!" and an error text.
// Commands not named answer null.
using Answers = QMap<QString, QString>;

CommandResult answerOf(const QString& text) {
    if (text.startsWith('!'))
        return Error{text.mid(1)};
    return Json(text == "true");
}

// The host's side: os_type, the login-item commands and, on macOS only, the
// permission commands. Records the calls other than os_type.
class FakeHost {
public:
    FakeHost(const QString& osType, Answers answers) : m_answers(std::move(answers)) {
        // Not recorded: the panel asks it once as it is built.
        if (m_answers.contains(kWayland))
            bus.registerCommand(kWayland, {}, [this](const Json&, CommandReply reply) {
                reply(answerOf(m_answers.value(kWayland)));
            });
        bus.registerCommand("os_type", {}, [osType](const Json&, CommandReply reply) {
            reply(Json(osType.toStdString()));
        });
        QStringList commands{kIsEnabled, "autostart_enable", "autostart_disable"};
        if (osType == "macos")
            commands << kAccessibility << kInputMonitoring << kScreenRecording
                     << "request_accessibility_permission" << "request_input_monitoring_permission"
                     << "request_screen_recording_permission";
        for (const QString& name : commands) {
            bus.registerCommand(name, {}, [this, name](const Json&, CommandReply reply) {
                calls << name;
                if (deferred.contains(name)) {
                    held[name] = std::move(reply);
                    return;
                }
                reply(m_answers.contains(name) ? answerOf(m_answers.value(name)) : Json());
            });
        }
    }

    HostBus bus;
    QStringList calls;
    QSet<QString> deferred;
    std::map<QString, CommandReply> held;

private:
    Answers m_answers;
};

struct Fixture {
    Fixture(const QString& osType, Answers answers, const QString& language = "en-US")
        : host(osType, std::move(answers)) {
        catalogue.setLanguage(language);
    }

    GeneralPanel* open() {
        panel = std::make_unique<GeneralPanel>(ctx);
        return panel.get();
    }
    ToggleSwitch* autoStart() { return panel->findChild<ToggleSwitch*>("general.autoStart"); }
    LanguageSelector* language() { return panel->findChild<LanguageSelector*>("general.language"); }
    PermissionSection* permissions() { return panel->findChild<PermissionSection*>(); }
    Json storedRecord() {
        const auto it = stores.stores.find(kSettingsFileName);
        if (it == stores.stores.end())
            return Json();
        return it->second->get(kSettingsKey).value_or(Json());
    }
    int saves() {
        const auto it = stores.stores.find(kSettingsFileName);
        return it == stores.stores.end() ? 0 : it->second->saves;
    }

    FakeHost host;
    MemoryStoreService stores;
    SettingsModel settings{host.bus, stores};
    Catalogue catalogue;
    NotifierSpy notifier;
    PlatformInfo platform{host.bus};
    PanelContext ctx{host.bus, settings, catalogue, notifier, platform};
    std::unique_ptr<GeneralPanel> panel;
};

QString fails(const QString& text) { return '!' + text; }
const QString yes = "true";
const QString no = "false";

} // namespace


class TestGeneralPanel : public QObject {
    Q_OBJECT

private slots:
    void opening_data() {
        QTest::addColumn<QString>("osType");
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("switchOn");
        QTest::addColumn<bool>("sectionShown");
        QTest::addColumn<bool>("accessibility");
        QTest::addColumn<bool>("inputMonitoring");
        QTest::addColumn<bool>("screenRecording");
        QTest::addColumn<QStringList>("log");

        QTest::newRow("linux, enabled")
            << "linux" << Answers{{kIsEnabled, yes}} << QStringList{kIsEnabled} << true
            << false << false << false << false << QStringList{};
        QTest::newRow("linux, disabled")
            << "linux" << Answers{{kIsEnabled, no}} << QStringList{kIsEnabled} << false
            << false << false << false << false << QStringList{};
        QTest::newRow("macos, all granted")
            << "macos"
            << Answers{{kIsEnabled, no}, {kAccessibility, yes},
                       {kInputMonitoring, yes}, {kScreenRecording, yes}}
            << QStringList{kIsEnabled, kAccessibility, kInputMonitoring, kScreenRecording}
            << false << true << true << true << true << QStringList{};
        QTest::newRow("macos, input monitoring missing")
            << "macos"
            << Answers{{kIsEnabled, yes}, {kAccessibility, yes},
                       {kInputMonitoring, no}, {kScreenRecording, yes}}
            << QStringList{kIsEnabled, kAccessibility, kInputMonitoring, kScreenRecording}
            << true << true << true << false << true << QStringList{};
        QTest::newRow("macos, screen recording missing")
            << "macos"
            << Answers{{kIsEnabled, yes}, {kAccessibility, yes},
                       {kInputMonitoring, yes}, {kScreenRecording, no}}
            << QStringList{kIsEnabled, kAccessibility, kInputMonitoring, kScreenRecording}
            << true << true << true << true << false << QStringList{};
        QTest::newRow("macos, login-item query fails: no checks")
            << "macos"
            << Answers{{kIsEnabled, fails("no login items")}, {kAccessibility, yes},
                       {kInputMonitoring, yes}}
            << QStringList{kIsEnabled} << false << true << false << false << false
            << QStringList{};
        QTest::newRow("macos, accessibility check fails: input monitoring not checked")
            << "macos"
            << Answers{{kIsEnabled, yes}, {kAccessibility, fails("tcc gone")},
                       {kInputMonitoring, yes}}
            << QStringList{kIsEnabled, kAccessibility} << true << true << false << false
            << false << QStringList{"检查权限失败: tcc gone"};
        QTest::newRow("macos, input monitoring check fails")
            << "macos"
            << Answers{{kIsEnabled, no}, {kAccessibility, yes},
                       {kInputMonitoring, fails("denied")}}
            << QStringList{kIsEnabled, kAccessibility, kInputMonitoring} << false << true << true
            << false << false << QStringList{"检查权限失败: denied"};
    }
    void opening() {
        QFETCH(QString, osType);
        QFETCH(Answers, answers);
        QFETCH(QStringList, calls);
        QFETCH(bool, switchOn);
        QFETCH(bool, sectionShown);
        QFETCH(bool, accessibility);
        QFETCH(bool, inputMonitoring);
        QFETCH(bool, screenRecording);
        QFETCH(QStringList, log);

        LogCapture capture({"tovik.console"});
        Fixture f(osType, answers);
        f.open()->show();
        QCOMPARE(f.host.calls, calls);
        QCOMPARE(f.autoStart()->isChecked(), switchOn);
        QVERIFY(f.permissions());
        QCOMPARE(f.permissions()->isVisible(), sectionShown);
        QCOMPARE(f.permissions()->isGranted(PermissionSection::Accessibility), accessibility);
        QCOMPARE(f.permissions()->isGranted(PermissionSection::InputMonitoring), inputMonitoring);
        QCOMPARE(f.permissions()->isGranted(PermissionSection::ScreenRecording), screenRecording);
        QCOMPARE(capture.lines(), log);
        QVERIFY(f.notifier.notices.isEmpty());
        QCOMPARE(f.saves(), 0);

        // The buttons show what the checks found.
        const auto shows = [](QPushButton* button, bool granted) {
            return button->text() == (granted ? "Authorized" : "Request Permission") &&
                   button->icon().isNull() == !granted;
        };
        QVERIFY(shows(f.permissions()->button(PermissionSection::Accessibility), accessibility));
        QVERIFY(shows(f.permissions()->button(PermissionSection::InputMonitoring), inputMonitoring));
        QVERIFY(shows(f.permissions()->button(PermissionSection::ScreenRecording), screenRecording));
    }

    // The checks wait for the login item's answer.
    // The Wayland note is there only when the host says the session is one;
    // no answer, a failed one or false leave the panel as it was.
    void waylandNotice_data() {
        QTest::addColumn<QString>("answer"); // "" for a host that has no such command
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("lines"); // empty: no note
        QTest::newRow("Wayland") << yes << "en-US"
            << QStringList{"Wayland session: Tovik runs on XWayland. The boards and the drawing "
                           "sheet show everywhere.",
                           "Key echo and click marks stay silent over native Wayland windows, and "
                           "the drawing shortcut works only while an X11 window has the focus. "
                           "Bind “tovik --toggle-drawing” to a key instead:",
                           "GNOME: Settings → Keyboard → Custom Shortcuts",
                           "KDE Plasma: System Settings → Shortcuts → Add Command",
                           "sway: bindsym $mod+grave exec tovik --toggle-drawing in the config"};
        QTest::newRow("Wayland, French") << yes << "fr-FR"
            << QStringList{"Session Wayland : Tovik fonctionne sous XWayland. Les calques et la "
                           "feuille de dessin s’affichent partout.",
                           "L’écho des touches et les marques de clic restent muets au-dessus des "
                           "fenêtres Wayland natives, et le raccourci de dessin ne marche que "
                           "lorsqu’une fenêtre X11 a le focus. Associez plutôt « tovik "
                           "--toggle-drawing » à une touche :",
                           "GNOME : Paramètres → Clavier → Raccourcis personnalisés",
                           "KDE Plasma : Configuration du système → Raccourcis → Ajouter une commande",
                           "sway : bindsym $mod+grave exec tovik --toggle-drawing dans la configuration"};
        QTest::newRow("X11") << no << "en-US" << QStringList{};
        QTest::newRow("the host cannot say") << fails("no session") << "en-US" << QStringList{};
        QTest::newRow("an older host") << "" << "en-US" << QStringList{};
    }
    void waylandNotice() {
        QFETCH(QString, answer);
        QFETCH(QString, language);
        QFETCH(QStringList, lines);
        Answers answers;
        if (!answer.isEmpty())
            answers[kWayland] = answer;
        Fixture f("linux", answers, language);
        GeneralPanel* panel = f.open();
        auto* notice = panel->findChild<QLabel*>("general.waylandNotice");
        if (lines.isEmpty()) {
            QVERIFY(!notice);
            return;
        }
        QVERIFY(notice);
        QVERIFY(!notice->isHidden());
        QVERIFY(notice->wordWrap());
        QCOMPARE(notice->text(), lines.join('\n'));
    }

    void checksStartAfterTheLoginItemAnswer() {
        Fixture f("macos", {{kIsEnabled, yes}, {kAccessibility, yes},
                            {kInputMonitoring, yes}, {kScreenRecording, yes}});
        f.host.deferred << kIsEnabled;
        f.open();
        QCOMPARE(f.host.calls, QStringList{kIsEnabled});
        QVERIFY(!f.autoStart()->isChecked());
        f.host.held.at(kIsEnabled)(Json(true));
        QCOMPARE(f.host.calls,
                 (QStringList{kIsEnabled, kAccessibility, kInputMonitoring, kScreenRecording}));
        QVERIFY(f.autoStart()->isChecked());
    }

    // Leaving the tab before the host answers: the late answer finds no panel.
    void lateAnswerAfterThePanelIsGone() {
        Fixture f("macos", {{kAccessibility, yes}});
        f.host.deferred << kIsEnabled << kAccessibility;
        f.open();
        f.host.held.at(kIsEnabled)(Json(true));
        f.panel.reset();
        f.host.held.at(kAccessibility)(Json(true));
        QCOMPARE(f.host.calls, (QStringList{kIsEnabled, kAccessibility}));
    }

    void switching_data() {
        QTest::addColumn<bool>("initially");
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("afterwards");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Severity>("severity");
        QTest::addColumn<QStringList>("log");

        QTest::newRow("on") << false << Answers{{kIsEnabled, no}} << "autostart_enable"
                            << true << "Auto start enabled" << Severity::Success << QStringList{};
        QTest::newRow("off") << true << Answers{{kIsEnabled, yes}} << "autostart_disable"
                             << false << "Auto start disabled" << Severity::Success
                             << QStringList{};
        QTest::newRow("on fails")
            << false << Answers{{kIsEnabled, no}, {"autostart_enable", fails("read-only")}}
            << "autostart_enable" << false << "Failed to set auto start" << Severity::Error
            << QStringList{"设置开机自启动失败: read-only"};
        QTest::newRow("off fails")
            << true << Answers{{kIsEnabled, yes}, {"autostart_disable", fails("busy")}}
            << "autostart_disable" << true << "Failed to set auto start" << Severity::Error
            << QStringList{"设置开机自启动失败: busy"};
    }
    void switching() {
        QFETCH(bool, initially);
        QFETCH(Answers, answers);
        QFETCH(QString, command);
        QFETCH(bool, afterwards);
        QFETCH(QString, message);
        QFETCH(Severity, severity);
        QFETCH(QStringList, log);

        LogCapture capture({"tovik.console"});
        Fixture f("linux", answers);
        f.open()->show();
        QCOMPARE(f.autoStart()->isChecked(), initially);
        QTest::mouseClick(f.autoStart(), Qt::LeftButton);

        QCOMPARE(f.host.calls, (QStringList{kIsEnabled, command}));
        QCOMPARE(f.autoStart()->isChecked(), afterwards);
        QCOMPARE(f.notifier.notices, (QList<Notice>{{message, severity}}));
        QCOMPARE(capture.lines(), log);
        // Start at login is not a settings field.
        QCOMPARE(f.saves(), 0);
    }

    // The switch shows the new position at once, before the host answers.
    void switchMovesBeforeTheAnswer() {
        Fixture f("linux", {{kIsEnabled, no}});
        f.host.deferred << "autostart_enable";
        f.open()->show();
        QTest::mouseClick(f.autoStart(), Qt::LeftButton);
        QVERIFY(f.autoStart()->isChecked());
        QVERIFY(f.notifier.notices.isEmpty());
        f.host.held.at("autostart_enable")(Error{"late"});
        QVERIFY(!f.autoStart()->isChecked());
    }

    void requests_data() {
        QTest::addColumn<int>("permission");
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Severity>("severity");
        QTest::addColumn<QStringList>("log");

        const Answers granted{{kIsEnabled, yes}, {kAccessibility, yes},
                              {kInputMonitoring, yes}};
        Answers accessibilityFails = granted;
        accessibilityFails["request_accessibility_permission"] = fails("no prompt");
        Answers inputFails = granted;
        inputFails["request_input_monitoring_permission"] = fails("no pane");
        Answers screenFails = granted;
        screenFails["request_screen_recording_permission"] = fails("no pane");

        QTest::newRow("accessibility, granted already")
            << int(PermissionSection::Accessibility) << granted
            << "request_accessibility_permission"
            << "Please grant accessibility permission in System Settings" << Severity::Info
            << QStringList{};
        QTest::newRow("input monitoring")
            << int(PermissionSection::InputMonitoring) << granted
            << "request_input_monitoring_permission"
            << "Please grant input monitoring permission in System Settings" << Severity::Info
            << QStringList{};
        QTest::newRow("accessibility fails")
            << int(PermissionSection::Accessibility) << accessibilityFails
            << "request_accessibility_permission" << "Failed to request permission"
            << Severity::Error << QStringList{"请求辅助功能权限失败: no prompt"};
        QTest::newRow("input monitoring fails")
            << int(PermissionSection::InputMonitoring) << inputFails
            << "request_input_monitoring_permission" << "Failed to request permission"
            << Severity::Error << QStringList{"请求输入监控权限失败: no pane"};
        QTest::newRow("screen recording")
            << int(PermissionSection::ScreenRecording) << granted
            << "request_screen_recording_permission"
            << "Please grant screen recording permission in System Settings" << Severity::Info
            << QStringList{};
        QTest::newRow("screen recording fails")
            << int(PermissionSection::ScreenRecording) << screenFails
            << "request_screen_recording_permission" << "Failed to request permission"
            << Severity::Error << QStringList{"请求屏幕录制权限失败: no pane"};
    }
    void requests() {
        QFETCH(int, permission);
        QFETCH(Answers, answers);
        QFETCH(QString, command);
        QFETCH(QString, message);
        QFETCH(Severity, severity);
        QFETCH(QStringList, log);

        LogCapture capture({"tovik.console"});
        Fixture f("macos", answers);
        f.open()->show();
        f.host.calls.clear();
        QPushButton* button = f.permissions()->button(PermissionSection::Permission(permission));
        const QString before = button->text();
        QTest::mouseClick(button, Qt::LeftButton);

        QCOMPARE(f.host.calls, QStringList{command}); // no check again
        QCOMPARE(f.notifier.notices, (QList<Notice>{{message, severity}}));
        QCOMPARE(capture.lines(), log);
        QCOMPARE(button->text(), before);
    }

    void languagesInOrderWithTheirOwnNames() {
        Fixture f("linux", {{kIsEnabled, no}}, "ja-JP");
        f.open();
        LanguageSelector* box = f.language();
        QStringList labels;
        for (int i = 0; i < box->count(); ++i)
            labels << box->itemText(i);
        QCOMPARE(labels, (QStringList{"简体中文", "繁體中文", "English", "Deutsch", "Español",
                                      "Français", "日本語", "한국어"}));
        QCOMPARE(LanguageSelector::codes(), (QStringList{"zh-CN", "zh-TW", "en-US", "de-DE",
                                                         "es-ES", "fr-FR", "ja-JP", "ko-KR"}));
        QCOMPARE(box->currentText(), QString("日本語"));
        QVERIFY(box->minimumWidth() >= 128);
    }

    // English is shown; one step down the list is Deutsch.
    void choosingALanguage() {
        Fixture f("linux", {{kIsEnabled, no}}, "en-US");
        QSignalSpy switched(&f.catalogue, &Catalogue::languageChanged);
        QStringList events;
        QObject listener;
        f.host.bus.listenApp("language-updated", &listener, [&](const Json& payload) {
            events << QString::fromStdString(payload.dump());
        });
        f.open()->show();
        f.language()->setFocus();
        QTest::keyClick(f.language(), Qt::Key_Down);

        QCOMPARE(f.catalogue.language(), QString("de-DE"));
        QCOMPARE(switched.size(), 1);
        QCOMPARE(toQString(f.storedRecord().value("language", Json())), QString(R"("de-DE")"));
        QCOMPARE(events, QStringList{R"({"language":"de-DE"})"});
        QVERIFY(f.notifier.notices.isEmpty());
    }

    void choosingTheShownLanguageDoesNothing() {
        Fixture f("linux", {{kIsEnabled, no}}, "fr-FR");
        QSignalSpy switched(&f.catalogue, &Catalogue::languageChanged);
        f.open();
        emit f.language()->languageChosen("fr-FR");
        QCOMPARE(switched.size(), 0);
        QCOMPARE(f.saves(), 0);
    }

    // Storing fails: the page stays in the new language, nothing is shown.
    void storingTheLanguageFails() {
        LogCapture capture({"tovik.console"});
        Fixture f("linux", {{kIsEnabled, no}}, "en-US");
        f.stores.openError = "disk gone";
        f.open();
        emit f.language()->languageChosen("ko-KR");
        QCOMPARE(f.catalogue.language(), QString("ko-KR"));
        QVERIFY(f.notifier.notices.isEmpty());
        QCOMPARE(capture.lines(), QStringList{});
    }
};

QTEST_MAIN(TestGeneralPanel)
#include "tst_general_panel.moc"
