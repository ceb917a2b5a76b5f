// The About panel against a host on the bus: "..." until the host answers name
// and version, each answer shown as it arrives, silence and late answers
// harmless, and the two buttons opening the web site and a mail message.

#include "fakes/PanelHost.h"

#include "pages/settings/panels/AboutPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace tovik;

namespace {

struct Fixture : PanelHost {
    Fixture() {
        catalogue.setLanguage("en-US");
        for (const QString& command : {QString("app_name"), QString("app_version")})
            bus.registerCommand(command, {}, [this, command](const Json&, CommandReply reply) {
                pending[command] = std::move(reply);
            });
        bus.registerCommand("shell_open", {{"path", ArgSpec::Type::String}},
                            [this](const Json& args, CommandReply reply) {
                                opened << QString::fromStdString(args.at("path").get<std::string>());
                                if (openError.isEmpty())
                                    reply(Json());
                                else
                                    reply(Error{openError});
                            });
    }

    void answer(const QString& command, CommandResult result) {
        CommandReply reply = std::move(pending.at(command));
        pending.erase(command);
        reply(std::move(result));
    }

    std::map<QString, CommandReply> pending;
    QStringList opened;
    QString openError; // what the opener answers; empty: it opened
};

} // namespace

class TestAboutPanel : public QObject {
    Q_OBJECT

private slots:
    void showsDotsUntilTheHostAnswers() {
        Fixture f;
        AboutPanel panel(f.ctx);
        QCOMPARE(f.pending.size(), size_t(2)); // both asked at once
        QCOMPARE(panel.name(), QString("..."));
        QCOMPARE(panel.versionLine(), QString("Version ..."));

        f.answer("app_version", Json("0.9.6"));
        QCOMPARE(panel.versionLine(), QString("Version 0.9.6"));
        QCOMPARE(panel.name(), QString("..."));
        f.answer("app_name", Json("Tovik"));
        QCOMPARE(panel.name(), QString("Tovik"));
        QCOMPARE(panel.findChild<QLabel*>("about.icon")->accessibleName(), QString("Tovik"));
    }

    void versionLineInTheCurrentLanguage() {
        Fixture f;
        f.catalogue.setLanguage("zh-CN");
        AboutPanel panel(f.ctx);
        f.answer("app_version", Json("0.9.6"));
        QCOMPARE(panel.versionLine(), QString("版本 0.9.6"));
    }

    void failedOrLateAnswersLeaveTheDots() {
        Fixture f;
        auto panel = std::make_unique<AboutPanel>(f.ctx);
        f.answer("app_name", Error{"no application info"});
        QCOMPARE(panel->name(), QString("..."));
        panel.reset();
        f.answer("app_version", Json("0.9.6")); // the panel is gone: nothing happens
        QVERIFY(f.notifier.notices.isEmpty());
    }

    void iconIsSixRemAcross() {
        Fixture f;
        AboutPanel panel(f.ctx);
        auto* icon = panel.findChild<QLabel*>("about.icon");
        QCOMPARE(icon->size(), QSize(96, 96));
        const QPixmap pixmap = icon->pixmap();
        QVERIFY(!pixmap.isNull());
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), QSize(96, 96));
    }

    void buttonsOpenTheSiteAndAMessage() {
        Fixture f;
        AboutPanel panel(f.ctx);
        panel.show();
        auto* website = panel.findChild<QPushButton*>("about.visitWebsite");
        auto* contact = panel.findChild<QPushButton*>("about.contactUs");
        QCOMPARE(website->text(), QString("Visit Website"));
        QCOMPARE(contact->text(), QString("Contact Us"));
        QTest::mouseClick(website, Qt::LeftButton);
        QTest::mouseClick(contact, Qt::LeftButton);
        QCOMPARE(f.opened,
                 (QStringList{"https://tovik.zelkat.com", "mailto:feedback@zelkat.com"}));
    }

    // With no browser or mail program the opener's error reaches the message
    // area, in the page's language.
    void aFailedOpenShowsTheOpenersError_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        const QString error = "no program opened https://tovik.zelkat.com";
        QTest::newRow("en-US website") << "en-US" << "about.visitWebsite"
                                       << "The address could not be opened: " + error;
        QTest::newRow("en-US mail") << "en-US" << "about.contactUs"
                                    << "The address could not be opened: " + error;
        QTest::newRow("zh-CN") << "zh-CN" << "about.visitWebsite" << "无法打开该地址: " + error;
        QTest::newRow("zh-TW") << "zh-TW" << "about.visitWebsite" << "無法開啟該網址：" + error;
        QTest::newRow("ja-JP") << "ja-JP" << "about.visitWebsite"
                               << "アドレスを開けませんでした: " + error;
        QTest::newRow("ko-KR") << "ko-KR" << "about.visitWebsite"
                               << "주소를 열지 못했습니다: " + error;
        QTest::newRow("fr-FR") << "fr-FR" << "about.visitWebsite"
                               << "Impossible d’ouvrir l’adresse : " + error;
        QTest::newRow("de-DE") << "de-DE" << "about.visitWebsite"
                               << "Die Adresse konnte nicht geöffnet werden: " + error;
        QTest::newRow("es-ES") << "es-ES" << "about.visitWebsite"
                               << "No se ha podido abrir la dirección: " + error;
    }
    void aFailedOpenShowsTheOpenersError() {
        QFETCH(QString, language);
        QFETCH(QString, button);
        QFETCH(QString, message);
        Fixture f;
        f.catalogue.setLanguage(language);
        f.openError = "no program opened https://tovik.zelkat.com";
        AboutPanel panel(f.ctx);
        panel.show();
        QTest::mouseClick(panel.findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(f.notifier.notices.size(), 1);
        QCOMPARE(f.notifier.notices.front().message, message);
        QCOMPARE(f.notifier.notices.front().severity, Severity::Error);
    }

    void anOpenThatWorksSaysNothing() {
        Fixture f;
        AboutPanel panel(f.ctx);
        panel.show();
        QTest::mouseClick(panel.findChild<QPushButton*>("about.visitWebsite"), Qt::LeftButton);
        QCOMPARE(f.opened.size(), 1);
        QVERIFY(f.notifier.notices.isEmpty());
    }
};

QTEST_MAIN(TestAboutPanel)
#include "tst_about_panel.moc"
