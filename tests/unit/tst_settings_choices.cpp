// The fields and payloads that hold one of a few named values: each enum's
// names, what a stored text reads as, and the settings file a change writes.

#include "fakes/SettingsFolder.h"

#include "core/SystemType.h"
#include "core/bus/HostBus.h"
#include "core/bus/InputEvents.h"
#include "pages/shared/Settings.h"
#include "pages/shared/SettingsModel.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace tovik;

namespace {

// The value `name` parses to and the name that value gives back, for the enum
// called `kind`; -1 for a name that parses to nothing.
template <NamedChoice E> std::pair<int, QString> roundTrip(const QString& name) {
    const std::optional<E> value = choiceNamed<E>(name);
    return {value ? int(*value) : -1, value ? QString(choiceName(*value)) : QString()};
}

std::pair<int, QString> roundTrip(const QString& kind, const QString& name) {
    if (kind == "ClickEffectType")
        return roundTrip<ClickEffectType>(name);
    if (kind == "PointerHighlight")
        return roundTrip<PointerHighlight>(name);
    if (kind == "EchoStyle")
        return roundTrip<EchoStyle>(name);
    if (kind == "LabelStyle")
        return roundTrip<LabelStyle>(name);
    if (kind == "EchoMonitors")
        return roundTrip<EchoMonitors>(name);
    if (kind == "EchoPosition")
        return roundTrip<EchoPosition>(name);
    if (kind == "WheelDirection")
        return roundTrip<WheelDirection>(name);
    if (kind == "SystemType")
        return roundTrip<SystemType>(name);
    qFatal("no enum %s", qPrintable(kind));
}

template <NamedChoice E> QStringList namesOf() { return choiceNames<E>(); }

// The defaults record with these mouse and keyboard choices.
Json settingsRecord(const char* clickEffectType, const char* pointerHighlight, double mouseScale,
                    const char* echoStyle, const char* labelStyle) {
    Json record = defaultSettings();
    record["mouse"]["clickEffectType"] = clickEffectType;
    record["mouse"]["pointerHighlight"] = pointerHighlight;
    record["mouse"]["scale"] = settingsNumber(mouseScale);
    record["keyboard"]["echoStyle"] = echoStyle;
    record["keyboard"]["labelStyle"] = labelStyle;
    return record;
}

// The settings file the application writes for `record`.
QByteArray settingsFile(const Json& record) {
    QTemporaryDir dir;
    JsonFileStore store(dir.filePath(kSettingsFileName));
    store.set(kSettingsKey, record);
    return store.save() ? readAll(dir.filePath(kSettingsFileName)) : QByteArray();
}

} // namespace

class TestSettingsChoices : public QObject {
    Q_OBJECT

private slots:
    // Every name parses to its own value and that value gives the name back;
    // the name of a neighbour in case or spacing parses to nothing.
    void namesRoundTrip_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("value");
        const auto rows = [](const char* kind, const QStringList& names) {
            for (qsizetype i = 0; i < names.size(); ++i)
                QTest::addRow("%s %s", kind, qPrintable(names[i])) << kind << names[i] << int(i);
        };
        rows("ClickEffectType", {"ripple", "firework", "spiral", "circleStroke", "rectStroke"});
        rows("PointerHighlight", {"off", "halo", "spotlight"});
        rows("EchoStyle", {"held", "history"});
        rows("LabelStyle", {"names", "keycaps", "text"});
        rows("EchoMonitors", {"all", "pointer", "primary"});
        rows("EchoPosition", {"bottom", "top", "pointer"});
        rows("WheelDirection", {"up", "down", "left", "right"});
        rows("SystemType", {"macos", "linux", "windows"});
        QTest::newRow("case counts") << "EchoStyle" << "History" << -1;
        QTest::newRow("spaces count") << "ClickEffectType" << " ripple" << -1;
        QTest::newRow("empty names nothing") << "LabelStyle" << "" << -1;
        QTest::newRow("unknown") << "WheelDirection" << "sideways" << -1;
        QTest::newRow("monitors in another case") << "EchoMonitors" << "Pointer" << -1;
        QTest::newRow("position in another case") << "EchoPosition" << "Top" << -1;
    }
    void namesRoundTrip() {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(int, value);
        const auto [parsed, nameAgain] = roundTrip(kind, name);
        QCOMPARE(parsed, value);
        QCOMPARE(nameAgain, value < 0 ? QString() : name);
    }

    // The tables list each name once, and a value past them has no name.
    void tablesHaveDistinctNames() {
        for (const QStringList& names :
             {namesOf<ClickEffectType>(), namesOf<PointerHighlight>(), namesOf<EchoStyle>(),
              namesOf<LabelStyle>(), namesOf<EchoMonitors>(), namesOf<EchoPosition>(), namesOf<WheelDirection>(), namesOf<SystemType>()})
            QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        QVERIFY(choiceName(ClickEffectType::Unknown).isEmpty());
    }

    // What a stored text reads as, by the boards (fromJson) and by a panel
    // (asStored): its value; the default for an empty text, a member that is
    // missing or not a text; for another text, what the field made of it
    // before it was an enum (no effect, no highlight, the keys held, the names).
    void storedTextsRead_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("stored"); // JSON; empty: the member is missing
        QTest::addColumn<int>("value");
        const int unknownEffect = int(ClickEffectType::Unknown);
        QTest::newRow("effect named") << "mouse" << "clickEffectType" << R"("circleStroke")"
                                      << int(ClickEffectType::CircleStroke);
        QTest::newRow("effect empty") << "mouse" << "clickEffectType" << R"("")"
                                      << int(ClickEffectType::Ripple);
        QTest::newRow("effect unknown") << "mouse" << "clickEffectType" << R"("confetti")"
                                        << unknownEffect;
        QTest::newRow("effect in another case")
            << "mouse" << "clickEffectType" << R"("Ripple")" << unknownEffect;
        QTest::newRow("effect not a text") << "mouse" << "clickEffectType" << "2"
                                           << int(ClickEffectType::Ripple);
        QTest::newRow("effect missing") << "mouse" << "clickEffectType" << ""
                                        << int(ClickEffectType::Ripple);
        QTest::newRow("highlight named") << "mouse" << "pointerHighlight" << R"("spotlight")"
                                         << int(PointerHighlight::Spotlight);
        QTest::newRow("highlight unknown") << "mouse" << "pointerHighlight" << R"("laser")"
                                           << int(PointerHighlight::Off);
        QTest::newRow("highlight null") << "mouse" << "pointerHighlight" << "null"
                                        << int(PointerHighlight::Off);
        QTest::newRow("echo named") << "keyboard" << "echoStyle" << R"("history")"
                                    << int(EchoStyle::History);
        QTest::newRow("echo unknown") << "keyboard" << "echoStyle" << R"("stream")"
                                      << int(EchoStyle::Held);
        QTest::newRow("echo empty") << "keyboard" << "echoStyle" << R"("")"
                                    << int(EchoStyle::Held);
        QTest::newRow("labels named") << "keyboard" << "labelStyle" << R"("keycaps")"
                                      << int(LabelStyle::Keycaps);
        QTest::newRow("labels unknown") << "keyboard" << "labelStyle" << R"("KEYCAPS")"
                                        << int(LabelStyle::Names);
        QTest::newRow("labels a list") << "keyboard" << "labelStyle" << R"(["keycaps"])"
                                       << int(LabelStyle::Names);
        QTest::newRow("monitors named") << "keyboard" << "echoMonitors" << R"("primary")"
                                        << int(EchoMonitors::Primary);
        QTest::newRow("monitors unknown") << "keyboard" << "echoMonitors" << R"("left")"
                                          << int(EchoMonitors::All);
        QTest::newRow("monitors missing") << "keyboard" << "echoMonitors" << ""
                                          << int(EchoMonitors::All);
        QTest::newRow("position named") << "keyboard" << "echoPosition" << R"("pointer")"
                                        << int(EchoPosition::Pointer);
        QTest::newRow("position unknown") << "keyboard" << "echoPosition" << R"("left")"
                                          << int(EchoPosition::Bottom);
        QTest::newRow("position a number") << "keyboard" << "echoPosition" << "1"
                                           << int(EchoPosition::Bottom);
    }
    void storedTextsRead() {
        QFETCH(QString, section);
        QFETCH(QString, member);
        QFETCH(QString, stored);
        QFETCH(int, value);
        Json object = Json::object();
        if (!stored.isEmpty())
            object[member.toStdString()] = Json::parse(stored.toStdString());
        const auto mouse = [&](const MouseSettings& m) {
            return member == "clickEffectType" ? int(m.clickEffectType) : int(m.pointerHighlight);
        };
        const auto keyboard = [&](const KeyboardSettings& k) {
            return member == "echoStyle"      ? int(k.echoStyle)
                   : member == "echoMonitors" ? int(k.echoMonitors)
                   : member == "echoPosition" ? int(k.echoPosition)
                                              : int(k.labelStyle);
        };
        if (section == "mouse") {
            QCOMPARE(mouse(MouseSettings::fromJson(object)), value);
            QCOMPARE(mouse(MouseSettings::asStored(object)), value);
        } else {
            QCOMPARE(keyboard(KeyboardSettings::fromJson(object)), value);
            QCOMPARE(keyboard(KeyboardSettings::asStored(object)), value);
        }
    }

    // The change event carries the stored texts; a page reads them as the file would.
    void eventsCarryTheStoredTexts() {
        const Json payload = Json::parse(R"({"echoStyle": "history", "labelStyle": "bogus"})");
        const KeyboardSettings k = KeyboardSettings::fromJson(payload);
        QCOMPARE(k.echoStyle, EchoStyle::History);
        QCOMPARE(k.labelStyle, LabelStyle::Names);
        QCOMPARE(SectionChange<KeyboardSettings>()
                     .set(&KeyboardSettings::echoStyle, EchoStyle::History)
                     .set(&KeyboardSettings::labelStyle, LabelStyle::Keycaps)
                     .members()
                     .dump(),
                 std::string(R"({"echoStyle":"history","labelStyle":"keycaps"})"));
    }

    // The wheel's payload keeps its texts; a direction without a name is unreadable.
    void wheelPayload_data() {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<int>("direction"); // -1: unreadable
        QTest::newRow("up") << R"({"direction":"up"})" << int(WheelDirection::Up);
        QTest::newRow("right") << R"({"direction":"right"})" << int(WheelDirection::Right);
        QTest::newRow("unknown") << R"({"direction":"sideways"})" << -1;
        QTest::newRow("not a text") << R"({"direction":1})" << -1;
        QTest::newRow("missing") << R"({})" << -1;
    }
    void wheelPayload() {
        QFETCH(QString, payload);
        QFETCH(int, direction);
        const Result<WheelEvent> read = WheelEvent::fromJson(Json::parse(payload.toStdString()));
        QCOMPARE(read.isOk(), direction >= 0);
        if (read)
            QCOMPARE(read.value().toJson().dump(), payload.toStdString());
    }

    // A change through the settings model writes the file the application
    // has always written: the changed member in its place, every other byte
    // as before, a stored text no value names included.
    void fileAfterAChangeIsAsBefore_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("a number beside an unknown effect") << "scale";
        QTest::newRow("a choice") << "pointerHighlight";
        QTest::newRow("the other section's choices") << "keyboard";
    }
    void fileAfterAChangeIsAsBefore() {
        QFETCH(QString, change);
        const auto fileOf = [](const char* effect, const char* highlight, double scale,
                               const char* echo, const char* labels) {
            return settingsFile(settingsRecord(effect, highlight, scale, echo, labels));
        };
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = QDir(dir.path()).filePath(kSettingsFileName);
        const QByteArray before = fileOf("confetti", "laser", 1, "stream", "names");
        QVERIFY(before.contains(R"("clickEffectType": "confetti")"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(before), before.size());
        }
        QByteArray expected;
        {
            HostBus bus;
            auto stores = hostSettingsStores(dir.path());
            SettingsModel model(bus, *stores);
            Status saved = Status::ok();
            if (change == "scale") {
                saved =
                    model.update(SectionChange<MouseSettings>().set(&MouseSettings::scale, 2.5));
                expected = fileOf("confetti", "laser", 2.5, "stream", "names");
            } else if (change == "pointerHighlight") {
                saved = model.update(SectionChange<MouseSettings>().set(
                    &MouseSettings::pointerHighlight, PointerHighlight::Halo));
                expected = fileOf("confetti", "halo", 1, "stream", "names");
            } else {
                saved = model.update(SectionChange<KeyboardSettings>()
                                         .set(&KeyboardSettings::labelStyle, LabelStyle::Keycaps)
                                         .set(&KeyboardSettings::echoStyle, EchoStyle::History));
                expected = fileOf("confetti", "laser", 1, "history", "keycaps");
            }
            QVERIFY(saved.isOk());
            // What was read: the unknown texts as their fields read them.
            const Result<MouseSettings> mouse = model.section<MouseSettings>();
            QVERIFY(mouse.isOk());
            QCOMPARE(mouse.value().clickEffectType, ClickEffectType::Unknown);
            QCOMPARE(mouse.value().pointerHighlight,
                     change == "pointerHighlight" ? PointerHighlight::Halo : PointerHighlight::Off);
            stores->flush();
        }
        QVERIFY(!expected.isEmpty());
        QCOMPARE(QString::fromUtf8(readAll(path)), QString::fromUtf8(expected));
    }
};

QTEST_GUILESS_MAIN(TestSettingsChoices)
#include "tst_settings_choices.moc"
