// What a change of the echo bubble's look costs in each key-label style: the
// text layer the bubble renders once per change, from measuring its content
// to painting it into an ARGB layer of the bubble's size. The names style
// measures and draws one line of text; the keycaps style lays out its caps
// and paints them (KeycapLayout, KeycapPainter). Prints figures; asserts nothing.

#include "pages/overlay/echo/KeycapLayout.h"
#include "pages/overlay/echo/KeycapPainter.h"
#include "pages/shared/EchoFonts.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace tovik;

namespace {

const QColor kText(190, 255, 255);

double percentile(std::vector<double> us, double p) {
    std::sort(us.begin(), us.end());
    return us[size_t(p * double(us.size() - 1))];
}

QImage layerFor(const QSizeF& content) {
    QImage layer(content.toSize() + QSize(34, 18), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    return layer;
}

// Microseconds per change, over `runs` changes.
std::vector<double> timed(int runs, const std::function<void()>& change) {
    std::vector<double> us;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        change();
        us.push_back(clock.nsecsElapsed() / 1000.0);
    }
    return us;
}

std::vector<double> names(const QFont& font, const QString& text, int runs) {
    return timed(runs, [&] {
        const QFontMetricsF metrics(font);
        const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
        QImage layer = layerFor(size);
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font);
        painter.setPen(kText);
        painter.drawText(QRectF(QPointF(17, 9), size), Qt::AlignCenter | Qt::TextDontClip, text);
    });
}

// frames: kept from change to change as the bubble keeps them, or, when
// null, made afresh for each change.
std::vector<double> keycaps(const QFont& font, const QFont& legendFont, const KeycapRow& row,
                            int runs, KeycapFrames* frames) {
    return timed(runs, [&] {
        KeycapFrames fresh;
        const QFontMetricsF legends(legendFont);
        const KeycapLayout layout = layOutKeycaps(
            row, std::round(QFontMetricsF(font).height()),
            [&legends](const QString& text) { return legends.horizontalAdvance(text); });
        QImage layer = layerFor(layout.size);
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        paintKeycaps(painter, layout, QPointF(17, 9), legendFont, kText, frames ? *frames : fresh);
    });
}

KeycapChord chord(const QStringList& legends, int count = 1) {
    KeycapChord result{{}, count};
    for (const QString& legend : legends)
        result.caps.append(Keycap{legend});
    return result;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QFont font = echoFont();
    QFont legendFont = font;
    legendFont.setPixelSize(kKeycapLegendPx);

    struct Case {
        const char* name;
        QString text; // as the names style shows it
        KeycapRow caps;
    };
    KeycapRow eight;
    QStringList eightText;
    for (int i = 1; i <= 8; ++i) {
        eight.append(chord({"Strg", QString("F%1").arg(i)}));
        eightText << QString("Ctrl+F%1").arg(i);
    }
    const std::vector<Case> cases = {
        {"one key", "[ KeyA ]", {chord({"A"})}},
        {"chord", "[ Ctrl+KeyC ]", {chord({"Ctrl", "C"})}},
        {"three keys", "[ Ctrl+Shift+KeyT ]", {chord({"Strg", "Umschalt", "T"})}},
        {"mouse", "[ LClick ]", {KeycapChord{{Keycap{"LClick", MouseGlyph::Left}}, 1}}},
        {"history of 8", eightText.join("  "), eight},
    };

    const int runs = 2000;
    QTextStream out(stdout);
    out << "Per change of the bubble's look, " << runs << " changes each (µs); keycaps "
        << "with the key shapes kept (as the bubble keeps them) and made afresh\n";
    out << "content        names p50  names p99  keycaps p50  keycaps p99  ratio p50"
           "  afresh p50\n";
    for (const Case& c : cases) {
        KeycapFrames frames;
        // A first run loads the glyphs, as the first key of a session does.
        names(font, c.text, 1);
        keycaps(font, legendFont, c.caps, 1, &frames);
        const std::vector<double> n = names(font, c.text, runs);
        const std::vector<double> k = keycaps(font, legendFont, c.caps, runs, &frames);
        const std::vector<double> fresh = keycaps(font, legendFont, c.caps, runs, nullptr);
        const double n50 = percentile(n, 0.5), k50 = percentile(k, 0.5);
        out << qSetFieldWidth(15) << Qt::left << c.name << Qt::right << qSetFieldWidth(9)
            << QString::number(n50, 'f', 1) << qSetFieldWidth(11)
            << QString::number(percentile(n, 0.99), 'f', 1) << qSetFieldWidth(13)
            << QString::number(k50, 'f', 1) << qSetFieldWidth(13)
            << QString::number(percentile(k, 0.99), 'f', 1) << qSetFieldWidth(11)
            << QString::number(k50 / n50, 'f', 2) << qSetFieldWidth(12)
            << QString::number(percentile(fresh, 0.5), 'f', 1) << qSetFieldWidth(0) << "\n";
    }
    return 0;
}
