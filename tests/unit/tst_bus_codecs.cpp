// The codecs of the bus messages: every message survives its JSON form, and
// JSON with a member missing or of the wrong type is an error, never a crash.

#include "core/bus/BusCodec.h"
#include "core/bus/HostMessages.h"
#include "core/bus/InputEvents.h"
#include "core/bus/PictureMessages.h"
#include "core/bus/ServiceMessages.h"
#include "core/bus/ShortcutMessages.h"
#include "core/bus/StoreMessages.h"
#include "core/bus/TrayMessages.h"
#include "core/bus/ZoomMessages.h"

#include <QTest>

#include <functional>

using namespace tovik;

namespace {

// JSON in, the JSON of what the codec read out (or an error).
using Reader = std::function<Result<Json>(const Json&)>;

// Wraps the codec of T in a function without T in its signature, so that codecs of unlike types
// fit in one map and one test body serves them all. The lambda captures nothing; T alone sets one
// reader apart from another.
template <typename T>
Reader readerOf() {
    return [](const Json& json) -> Result<Json> {
        const Result<T> read = BusCodecOf<T>::fromJson(json);
        // A failed read passes on its own error text, which illTypedOrMissingIsAnError checks for
        // being non-empty.
        if (!read)
            return Error{read.error()};
        // The value is written again rather than returned, so a member lost in either direction
        // shows up as a difference from the row's text.
        return BusCodecOf<T>::toJson(read.value());
    };
}

// Finds a reader by the name in a row's "codec" column. The map is built on the first call and
// then shared by all rows. The tests look names up with at(), which throws on an unknown one, so a
// new message type needs its entry here before a row can use it.
const std::map<QString, Reader>& readers() {
    static const std::map<QString, Reader> all{
        {"KeyEvent", readerOf<KeyEvent>()},
        {"BoardPictureRequest", readerOf<BoardPictureRequest>()},
        {"ClickEvent", readerOf<ClickEvent>()},
        {"PointerEvent", readerOf<PointerEvent>()},
        {"ShortcutEvent", readerOf<ShortcutEvent>()},
        {"ShortcutRequest", readerOf<ShortcutRequest>()},
        {"StoreRequest", readerOf<StoreRequest>()},
        {"TrayMenuItem", readerOf<TrayMenuItem>()},
        {"TrayMenuRequest", readerOf<TrayMenuRequest>()},
        {"TrayIconRequest", readerOf<TrayIconRequest>()},
        {"TrayLookRequest", readerOf<TrayLookRequest>()},
        {"TrayIdRequest", readerOf<TrayIdRequest>()},
        {"RefreshRequest", readerOf<RefreshRequest>()},
        {"DrawingModeRequest", readerOf<DrawingModeRequest>()},
        {"EchoPauseRequest", readerOf<EchoPauseRequest>()},
        {"BoardDrawing", readerOf<BoardDrawing>()},
        {"EchoHold", readerOf<EchoHold>()},
        {"BreakTimerState", readerOf<BreakTimerState>()},
        {"BreakTimerSteer", readerOf<BreakTimerSteer>()},
        {"TimerWindowRequest", readerOf<TimerWindowRequest>()},
        {"ExitRequest", readerOf<ExitRequest>()},
        {"OpenRequest", readerOf<OpenRequest>()},
        {"NoArgs", readerOf<NoArgs>()},
        {"ZoomSwitch", readerOf<ZoomSwitch>()},
        {"BoardScreenRequest", readerOf<BoardScreenRequest>()},
        // Answers.
        {"BoardPictureSaved", readerOf<BoardPictureSaved>()},
        {"BoardScreen", readerOf<BoardScreen>()},
        {"Nothing", readerOf<Nothing>()},
        {"bool", readerOf<bool>()},
        {"QString", readerOf<QString>()},
        {"optional QString", readerOf<std::optional<QString>>()},
        {"Json", readerOf<Json>()},
    };
    return all;
}

// An icon on which common mistakes show. It is 4 by 3, so swapped sides are noticed; red, green
// and blue differ, so swapped channels are; alpha is 128, so lost transparency is.
QImage smallIcon() {
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30, 128));
    // One odd pixel away from the middle gives the image a direction: flipped top to bottom it
    // would land at (1, 0), mirrored left to right at (2, 2).
    image.setPixelColor(1, 2, Qt::red);
    return image;
}

// An enabled item, a separator and a disabled item, with accented and Chinese texts.
// valueRoundTrip compares the whole menu, so the order of the entries and their enabled flags
// count as well.
const TrayMenu kMenu{{false, "show", "Préférences", true}, TrayMenuEntry::makeSeparator(),
                     {false, "version", "版本 1", false}};

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name plus "_data" first,
// once, to fill its table; the test then runs once per row. The names of such a pair must
// therefore stay in step.
class TestBusCodecs : public QObject {
    Q_OBJECT

private slots:
    // toJson then fromJson gives the same JSON again.
    void jsonRoundTrip_data() {
        // The JSON is compared as text, so a row must be spelled just as the codec writes it: no
        // spaces, the writer's order of members ("paused", "password", "locked" is not
        // alphabetical), and a floating-point number with its fraction, 3000.0 and not 3000.
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QString>("json");
        QTest::newRow("key") << "KeyEvent" << R"({"key":"KeyA"})";
        // In UTF-8 these three characters take 2, 3 and 3 bytes. The last two have no Latin-1
        // form, so a conversion through Latin-1 anywhere on the way would lose them.
        QTest::newRow("key, not Latin-1") << "KeyEvent" << R"({"key":"é€字"})";
        // An empty text is still a text and is accepted. Only a key that is missing or of another
        // type is an error.
        QTest::newRow("key, empty") << "KeyEvent" << R"({"key":""})";
        QTest::newRow("key with its text") << "KeyEvent" << R"({"key":"SemiColon","text":":"})";
        // An empty "text" has to come back as empty, while the rows without "text" must not gain
        // one. The event thus keeps "no text" and "empty text" apart, and merging the two would
        // break this row or the first.
        QTest::newRow("key, dead") << "KeyEvent" << R"({"key":"Equal","text":""})";
        QTest::newRow("click") << "ClickEvent" << R"({"x":-12.5,"y":3000.0})";
        QTest::newRow("pointer") << "PointerEvent" << R"({"x":3839.0,"y":-0.5})";
        QTest::newRow("shortcut pressed") << "ShortcutEvent" << R"({"shortcut":"Alt+`","state":"Pressed"})";
        QTest::newRow("shortcut released") << "ShortcutEvent" << R"({"shortcut":"Ctrl+D","state":"Released"})";
        QTest::newRow("register") << "ShortcutRequest" << R"({"shortcut":"Alt+`","window":"console"})";
        // Without "window" the same type asks for the opposite. The member must be left out when
        // written, not given as null, or the texts would differ.
        QTest::newRow("unregister") << "ShortcutRequest" << R"({"shortcut":"Alt+`"})";
        QTest::newRow("store load") << "StoreRequest" << R"({"path":"settings.json"})";
        QTest::newRow("store get") << "StoreRequest" << R"({"path":"settings.json","key":"mouse"})";
        QTest::newRow("store set")
            << "StoreRequest" << R"({"path":"settings.json","key":"mouse","value":{"a":[1,null]}})";
        // A value of null is a value: it must survive as "value":null. If the reader took null for
        // a missing member, this request to set would be written back in the form of the "store
        // get" row.
        QTest::newRow("store set null") << "StoreRequest" << R"({"path":"p","key":"k","value":null})";
        QTest::newRow("menu item") << "TrayMenuItem" << R"({"id":"quit"})";
        QTest::newRow("picture to a file")
            << "BoardPictureRequest" << R"({"board":"motion-board-1","destination":"file"})";
        QTest::newRow("picture to the clipboard")
            << "BoardPictureRequest" << R"({"board":"motion-board-0","destination":"clipboard"})";
        // An item carries id, text and enabled; a separator is written as its one flag, without
        // empty texts beside it.
        QTest::newRow("set menu")
            << "TrayMenuRequest"
            << R"({"id":"T","menu":[{"id":"a","text":"A","enabled":true},{"separator":true}],"window":"console"})";
        QTest::newRow("tray lookup") << "TrayIdRequest" << R"({"id":"TOVIK_TRAY"})";
        QTest::newRow("refresh") << "RefreshRequest" << R"({"emitEvent":true})";
        QTest::newRow("refresh quietly") << "RefreshRequest" << R"({"emitEvent":false})";
        QTest::newRow("drawing mode, under the pointer") << "DrawingModeRequest" << "{}";
        QTest::newRow("drawing mode, a board")
            << "DrawingModeRequest" << R"({"board":"motion-board-1"})";
        QTest::newRow("echo pause") << "EchoPauseRequest" << R"({"paused":true})";
        QTest::newRow("sheet opened")
            << "BoardDrawing" << R"({"board":"motion-board-1","drawing":true})";
        QTest::newRow("sheet closed")
            << "BoardDrawing" << R"({"board":"motion-board-0","drawing":false})";
        QTest::newRow("timer window")
            << "TimerWindowRequest" << R"({"title":"Minuteur"})";
        // The remaining time is a floating-point number, hence the .0 after whole milliseconds.
        QTest::newRow("break timer")
            << "BreakTimerState" << R"({"running":true,"paused":false,"remainingMs":59000.0})";
        QTest::newRow("a minute more") << "BreakTimerSteer" << R"({"key":"more"})";
        QTest::newRow("the timer ended") << "BreakTimerSteer" << R"({"key":"end"})";
        QTest::newRow("zoom in") << "ZoomSwitch" << R"({"on":true})";
        QTest::newRow("zoom out") << "ZoomSwitch" << R"({"on":false})";
        QTest::newRow("a board's screen") << "BoardScreenRequest" << R"({"board":"motion-board-1"})";
        QTest::newRow("echo held")
            << "EchoHold" << R"({"paused":false,"password":true,"locked":false})";
        QTest::newRow("exit") << "ExitRequest" << R"({"code":0})";
        QTest::newRow("exit, negative") << "ExitRequest" << R"({"code":-3})";
        QTest::newRow("open") << "OpenRequest" << R"({"path":"https://tovik.zelkat.com"})";
        QTest::newRow("no arguments") << "NoArgs" << "{}";
        QTest::newRow("picture saved")
            << "BoardPictureSaved" << R"({"path":"/home/a/Pictures/Tovik/tovik-1.png"})";
        // A saved picture has a path and a copied one has none, so the empty object is a complete
        // answer here. A plain null is not: it is among the ill-typed cases.
        QTest::newRow("picture copied") << "BoardPictureSaved" << "{}";
        QTest::newRow("nothing") << "Nothing" << "null";
        QTest::newRow("flag on") << "bool" << "true";
        QTest::newRow("flag off") << "bool" << "false";
        QTest::newRow("text") << "QString" << R"("0.9.6")";
        QTest::newRow("text, not Latin-1") << "QString" << R"("版本")";
        QTest::newRow("locale") << "optional QString" << R"("de_DE")";
        // Null stands for "no text" with the optional codec. The plain QString codec refuses the
        // same null.
        QTest::newRow("no locale") << "optional QString" << "null";
        QTest::newRow("stored value") << "Json" << R"({"a":[1,null],"b":"c"})";
        QTest::newRow("stored nothing") << "Json" << "null";
    }
    // Goes from text to JSON, through the codec and back, then compares with the text it started
    // from.
    void jsonRoundTrip() {
        QFETCH(QString, codec);
        QFETCH(QString, json);
        const Result<Json> read = readers().at(codec)(Json::parse(json.toStdString()));
        // The conditional asks for error() only after a failed read, since the message may be
        // evaluated even when the check holds.
        QVERIFY2(read, qPrintable(read ? QString() : read.error()));
        QCOMPARE(toQString(read.value()), json);
    }

    // Values survive their JSON form, the tray icon's pixels too.
    void valueRoundTrip() {
        // The opposite direction to jsonRoundTrip: starts from typed values and compares members,
        // so a member that toJson leaves out is noticed, which a comparison of JSON texts alone
        // could miss.
        const KeyEvent key{QStringLiteral("Ä")};
        QCOMPARE(KeyEvent::fromJson(key.toJson()).value().key, key.key);

        const ClickEvent click{1.25, -7};
        const ClickEvent clickBack = ClickEvent::fromJson(click.toJson()).value();
        QCOMPARE(clickBack.x, 1.25);
        QCOMPARE(clickBack.y, -7.0);

        // Both flags are true, so a flag that got lost and was read back as false would fail the
        // checks below.
        const TrayIconRequest request{
            {"TOVIK_TRAY", "Tovik", smallIcon(), true, true}, kMenu, "console"};
        const Result<TrayIconRequest> back = TrayIconRequest::fromJson(request.toJson());
        // Checked before value() is used below, so that a failed read ends the test here with a
        // clear cause.
        QVERIFY(back);
        const TrayIconProperties& properties = back.value().properties;
        QCOMPARE(properties.id, request.properties.id);
        QCOMPARE(properties.tooltip, request.properties.tooltip);
        // QImage treats images of different pixel formats as unequal, even with the same colours.
        // Decoding may choose another format than the ARGB32 of smallIcon(), so the result is
        // converted before the comparison.
        QCOMPARE(properties.image.convertToFormat(QImage::Format_ARGB32), request.properties.image);
        QCOMPARE(properties.isTemplate, true);
        QCOMPARE(properties.menuOnLeftClick, true);
        QCOMPARE(back.value().menu, kMenu);
        QCOMPARE(back.value().window, request.window);

        const TrayLookRequest look{"TOVIK_TRAY", smallIcon(), "Tovik: paused"};
        const Result<TrayLookRequest> lookBack = TrayLookRequest::fromJson(look.toJson());
        QVERIFY(lookBack);
        QCOMPARE(lookBack.value().id, look.id);
        QCOMPARE(lookBack.value().tooltip, look.tooltip);
        // Converted for the same reason as the icon of the full request above.
        QCOMPARE(lookBack.value().image.convertToFormat(QImage::Format_ARGB32), look.image);

        const ShortcutEvent released{"Alt+`", ShortcutState::Released};
        QCOMPARE(ShortcutEvent::fromJson(released.toJson()).value().state, ShortcutState::Released);

        // A picture's JSON form is its size alone: screen pixels stay out of logs.
        const BoardPictureRequest picture{"motion-board-0", PictureDestination::Clipboard,
                                          smallIcon()};
        // This form goes one way only. The size is written for the reader of the log, and reading
        // a request that has a "picture" is an error, as a row of illTypedOrMissingIsAnError
        // shows. The 4 and 3 are the sides of smallIcon().
        QCOMPARE(toQString(picture.toJson()),
                 QString(R"({"board":"motion-board-0","destination":"clipboard",)"
                         R"("picture":{"width":4,"height":3}})"));

        const StoreRequest set{"a.json", "k", Json::array({1, "x"})};
        // The first value() takes the request out of the Result; the last value is the request's
        // own member, which may be absent and is therefore dereferenced.
        QCOMPARE(toQString(*StoreRequest::fromJson(set.toJson()).value().value),
                 QString(R"([1,"x"])"));
    }

    // The typed arguments and answers give the JSON that the log shows and
    // a JSON receiver reads, as when they were written as JSON by hand.
    void typedValuesGiveTheirJson_data() {
        // The values are made and written while the table is filled, so both columns are plain
        // texts and the test body has only to compare them.
        QTest::addColumn<QString>("made");
        QTest::addColumn<QString>("json");
        // Takes the finished JSON, so one helper serves every type, whether it has its own
        // toJson() or goes through BusCodecOf.
        const auto row = [](const char* name, const Json& made, const char* json) {
            QTest::newRow(name) << toQString(made) << QString(json);
        };
        row("exit", ExitRequest{0}.toJson(), R"({"code":0})");
        row("refresh", RefreshRequest{true}.toJson(), R"({"emitEvent":true})");
        row("drawing mode", DrawingModeRequest{}.toJson(), "{}");
        row("drawing mode, a board", DrawingModeRequest{"motion-board-0"}.toJson(),
            R"({"board":"motion-board-0"})");
        row("echo pause", EchoPauseRequest{false}.toJson(), R"({"paused":false})");
        row("open", OpenRequest{"mailto:a@b.c"}.toJson(), R"({"path":"mailto:a@b.c"})");
        row("tray lookup", TrayIdRequest{"TOVIK_TRAY"}.toJson(), R"({"id":"TOVIK_TRAY"})");
        row("no arguments", NoArgs{}.toJson(), "{}");
        row("picture saved", BoardPictureSaved{"/tmp/p.png"}.toJson(), R"({"path":"/tmp/p.png"})");
        // The absent path leaves no trace in the JSON: {} and not {"path":null}.
        row("picture copied", BoardPictureSaved{}.toJson(), "{}");
        // A screen's pixels are never JSON: the log shows its size.
        row("a board's screen", BoardScreen{QImage(3840, 2160, QImage::Format_RGB32)}.toJson(),
            R"({"width":3840,"height":2160})");
        row("nothing", Nothing{}.toJson(), "null");
        // The whole number 1500 is stored as floating point and so written as 1500.0.
        row("break timer", BreakTimerState{true, true, 1500}.toJson(),
            R"({"running":true,"paused":true,"remainingMs":1500.0})");
        row("echo held", EchoHold{true, false, true}.toJson(),
            R"({"paused":true,"password":false,"locked":true})");
        row("flag", BusCodecOf<bool>::toJson(true), "true");
        row("not a Wayland session", BusCodecOf<bool>::toJson(false), "false");
        row("text", BusCodecOf<QString>::toJson("Tovik"), R"("Tovik")");
        row("no locale", BusCodecOf<std::optional<QString>>::toJson(std::nullopt), "null");
        row("locale", BusCodecOf<std::optional<QString>>::toJson(QString("fr_FR")), R"("fr_FR")");
    }
    void typedValuesGiveTheirJson() {
        QFETCH(QString, made);
        QFETCH(QString, json);
        QCOMPARE(made, json);
    }

    // Values read back from JSON are the values that were sent.
    void answerValuesRoundTrip() {
        // A negative code keeps its sign.
        QCOMPARE(ExitRequest::fromJson(ExitRequest{-7}.toJson()).value().code, -7);
        QCOMPARE(*BoardPictureSaved::fromJson(BoardPictureSaved{"/p é.png"}.toJson()).value().path,
                 QString("/p é.png"));
        // The star is missing on purpose in this check: it asks whether there is a path at all,
        // and an empty object must read as a success without one.
        QVERIFY(!BoardPictureSaved::fromJson(Json::object()).value().path);
        QCOMPARE(*DrawingModeRequest::fromJson(DrawingModeRequest{"b"}.toJson()).value().board,
                 QString("b"));
        // Both the argument and the expected text are made from UTF-8 literals, so the check
        // covers the codec's own conversion of text.
        QCOMPARE(BusCodecOf<QString>::fromJson(BusCodecOf<QString>::toJson("字")).value(),
                 QString("字"));
        QCOMPARE(BusCodecOf<bool>::fromJson(Json(true)).value(), true);
        QCOMPARE(BusCodecOf<bool>::fromJson(BusCodecOf<bool>::toJson(false)).value(), false);
        // A JSON receiver that answers nothing for a flag says no.
        QCOMPARE(BusCodecOf<bool>::fromJson(Json()).value(), false);
        // Anything but a text for "board" asks for the board under the pointer.
        QVERIFY(!DrawingModeRequest::fromJson(Json{{"board", 3}}).value().board);
        // Json() is null. It gives an empty optional, not an error and not an empty text.
        QCOMPARE(BusCodecOf<std::optional<QString>>::fromJson(Json()).value(), std::nullopt);
        // What the host leaves out of "echo-held", or sends ill-typed, is not held.
        QCOMPARE(EchoHold::fromJson(Json{{"locked", true}, {"paused", 1}}).value(),
                 (EchoHold{false, false, true}));
        // Even null for the whole message gives the default value instead of an error. Being this
        // lenient, EchoHold has no rows among the ill-typed cases below, and neither has
        // DrawingModeRequest.
        QCOMPARE(EchoHold::fromJson(Json()).value(), EchoHold{});
        // The flags are not symmetric here: with true, true, false a mix-up of the first and the
        // last would show.
        QCOMPARE(EchoHold::fromJson(EchoHold{true, true, false}.toJson()).value(),
                 (EchoHold{true, true, false}));
    }

    // Each case must be well-formed JSON, because the test parses the text before the codec sees
    // it. What is wrong is the shape: another type than an object, a missing member, a member of
    // the wrong type, or a text that is none of the known words, such as "up" or "printer".
    void illTypedOrMissingIsAnError_data() {
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QString>("json");
        // Some cases fail on the value and not on its type. For an exit code, 1.5 is not whole,
        // and 1e12 lies beyond 2147483647, the most a 32-bit int holds. A menu entry with only an
        // id lacks its other members, and one bad entry fails the whole request. A flag must be a
        // real JSON boolean: neither 1 nor "yes" nor "true" will do.
        const std::pair<const char*, const char*> cases[] = {
            {"KeyEvent", "null"},
            {"BreakTimerSteer", "{}"},
            {"BreakTimerSteer", R"({"key":"up"})"},
            {"BreakTimerSteer", R"({"key":2})"},
            {"KeyEvent", "[]"},
            {"KeyEvent", R"("KeyA")"},
            {"KeyEvent", "{}"},
            {"KeyEvent", R"({"key":1})"},
            {"KeyEvent", R"({"key":null})"},
            {"KeyEvent", R"({"key":"KeyA","text":null})"},
            {"KeyEvent", R"({"key":"KeyA","text":1})"},
            {"KeyEvent", R"({"text":"a"})"},
            {"ClickEvent", "null"},
            {"ClickEvent", R"({"x":1})"},
            {"ClickEvent", R"({"x":"1","y":2})"},
            {"ClickEvent", R"({"x":1,"y":[2]})"},
            {"PointerEvent", R"({"y":1})"},
            {"PointerEvent", R"({"x":null,"y":2})"},
            {"ShortcutEvent", R"({"state":"Pressed"})"},
            {"ShortcutEvent", R"({"shortcut":5,"state":"Pressed"})"},
            {"ShortcutRequest", "{}"},
            {"ShortcutRequest", "7"},
            {"StoreRequest", R"({"key":"mouse"})"},
            {"StoreRequest", R"({"path":false})"},
            {"TrayMenuItem", R"({"id":null})"},
            {"TrayMenuItem", "[1]"},
            {"TrayMenuRequest", R"({"id":"T","menu":{},"window":"w"})"},
            {"TrayMenuRequest", R"({"id":"T","menu":[{"id":"a"}],"window":"w"})"},
            {"TrayMenuRequest", R"({"menu":[],"window":"w"})"},
            {"TrayMenuRequest", "null"},
            {"TrayLookRequest", R"({"id":"T","tooltip":"t"})"},
            {"TrayLookRequest", R"({"id":"T","icon":"%%%","tooltip":"t"})"},
            {"TrayIconRequest", "[]"},
            {"TrayIconRequest", R"({"id":"T","menu":[],"window":"w"})"},
            {"TrayIconRequest", R"({"id":"T","icon":"%%%","menu":[],"window":"w"})"},
            {"TrayIconRequest", R"({"id":"T","icon":"R0lGODlh","menu":[],"window":"w"})"},
            {"BoardPictureRequest", R"({"destination":"file"})"},
            {"BoardPictureRequest", R"({"board":"b","destination":"printer"})"},
            {"BoardPictureRequest", R"({"board":"b"})"},
            // The pixels never travel as JSON, so a picture cannot come from it.
            {"BoardPictureRequest", R"({"board":"b","destination":"file","picture":{"width":1,"height":1}})"},
            {"TrayIdRequest", "{}"},
            {"TrayIdRequest", R"({"id":3})"},
            {"RefreshRequest", "{}"},
            {"RefreshRequest", R"({"emitEvent":1})"},
            {"EchoPauseRequest", R"({"paused":"yes"})"},
            {"EchoPauseRequest", "null"},
            {"BoardDrawing", R"({"drawing":true})"},
            {"BoardDrawing", R"({"board":"motion-board-0"})"},
            {"BoardDrawing", R"({"board":"motion-board-0","drawing":"yes"})"},
            {"BoardDrawing", R"({"board":0,"drawing":true})"},
            {"ZoomSwitch", "{}"},
            {"ZoomSwitch", R"({"on":"yes"})"},
            {"BoardScreenRequest", "{}"},
            {"BoardScreenRequest", R"({"board":1})"},
            // The pixels never travel as JSON, so a screen cannot come from it.
            {"BoardScreen", R"({"width":1,"height":1})"},
            {"ExitRequest", "{}"},
            {"ExitRequest", R"({"code":"0"})"},
            {"ExitRequest", R"({"code":1.5})"},
            {"ExitRequest", R"({"code":1e12})"},
            {"OpenRequest", R"({"path":null})"},
            {"BoardPictureSaved", "null"},
            {"BoardPictureSaved", R"({"path":3})"},
            {"bool", "1"},
            {"bool", R"("true")"},
            {"QString", "null"},
            {"QString", "[]"},
            {"optional QString", "3"},
        };
        // The row's name holds the codec and its JSON, because a codec alone would name many rows
        // alike. arg() with both texts fills them in at one pass, so a percent sign in the JSON is
        // not taken for a marker.
        for (const auto& [codec, json] : cases)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(codec, json)))
                << QString(codec) << QString(json);
    }
    void illTypedOrMissingIsAnError() {
        QFETCH(QString, codec);
        QFETCH(QString, json);
        // parse() has to succeed here; the refusal must come from the codec, as a Result.
        const Result<Json> read = readers().at(codec)(Json::parse(json.toStdString()));
        QVERIFY(!read);
        // A refusal without a reason would leave the caller nothing to log.
        QVERIFY(!read.error().isEmpty());
    }

    // An optional member of the wrong type is named in the error.
    void trayIconFlagsOfTheWrongTypeAreNamed_data() {
        // The three members that may be left out of a tray icon request but must have the right
        // type when present.
        QTest::addColumn<QString>("member");
        QTest::newRow("tooltip") << "tooltip";
        QTest::newRow("iconIsTemplate") << "iconIsTemplate";
        QTest::newRow("menuOnLeftClick") << "menuOnLeftClick";
    }
    void trayIconFlagsOfTheWrongTypeAreNamed() {
        QFETCH(QString, member);
        // Starts from a complete, valid request, so that the member replaced next is its only
        // fault and the error can be about nothing else.
        Json json = TrayIconRequest{{"T", "Tovik", smallIcon(), false, false}, kMenu, "w"}.toJson();
        // An empty array is neither a text nor a boolean, so the same wrong value serves all three
        // rows. The assignment replaces the member, or adds it where toJson() left it out.
        json[member.toStdString()] = Json::array();
        const Result<TrayIconRequest> read = TrayIconRequest::fromJson(json);
        QVERIFY(!read);
        // Only the member's name is required, so the rest of the wording may change. The full
        // error is printed if the name is not in it.
        QVERIFY2(read.error().contains(member), qPrintable(read.error()));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed; QImage and QColor work without
// one. The .moc file is included below because a class with Q_OBJECT is defined in this source
// file.
QTEST_GUILESS_MAIN(TestBusCodecs)
#include "tst_bus_codecs.moc"
