// Paint cost of a new stroke segment on the whiteboard with few and with many
// items on the sheet, and the memory strokes take. Prints figures; asserts
// nothing.
//
//   segment (canvas): adding a sample to the live stroke and composing the
//     rectangle it dirtied, as the board's paint event does;
//   segment (widget): the same through a WhiteBoard on the offscreen
//     platform, from the mouse event to the finished repaint;
//   memory: heap growth per 1,000 finished strokes of 60 samples.

#include "pages/overlay/whiteboard/SheetCanvas.h"
#include "pages/overlay/whiteboard/SheetHistory.h"
#include "pages/overlay/whiteboard/WhiteBoard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QTextStream>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace tovik;

namespace {

const QSize kBoard(1920, 1080);
constexpr int kSamples = 60;
constexpr int kSegments = 3000;

// A wandering stroke of kSamples samples, a few pixels apart, as a hand draws.
QList<QPointF> wander(QRandomGenerator& random) {
    QList<QPointF> points;
    QPointF p(random.bounded(100, kBoard.width() - 100),
              random.bounded(100, kBoard.height() - 100));
    double heading = random.bounded(2 * M_PI);
    for (int i = 0; i < kSamples; ++i) {
        points << p;
        heading += random.bounded(0.6) - 0.3;
        p += QPointF(std::cos(heading), std::sin(heading)) * 4.0;
    }
    return points;
}

SheetItem strokeItem(QRandomGenerator& random, int n) {
    SheetItem item;
    item.kind = n % 5 == 0 ? ItemKind::Highlighter : ItemKind::Pen;
    item.colour = n % 2 ? 0xffff0000 : 0xff1c7ed6;
    item.width = item.kind == ItemKind::Highlighter ? 20 : 4;
    item.points = wander(random);
    finishItem(item);
    return item;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[size_t(p * double(v.size() - 1))];
}

struct Figures {
    double medianUs = 0;
    double p99Us = 0;
};

Figures canvasSegments(int items) {
    QRandomGenerator random(7);
    SheetHistory history;
    SheetCanvas canvas;
    canvas.setGeometry(kBoard, 1.0, history.items());
    for (int i = 0; i < items; ++i)
        canvas.apply(history.add(strokeItem(random, i)), history.items());

    QImage surface(kBoard, QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::transparent);
    SheetItem live;
    live.points = {QPointF(300, 540)};
    canvas.begin(live);
    std::vector<double> us;
    for (int i = 1; i <= kSegments; ++i) {
        const QPointF p(300 + (i % 1300), 540 + 200 * std::sin(i / 40.0));
        QElapsedTimer clock;
        clock.start();
        const QRect dirty = canvas.extend(p);
        QPainter painter(&surface);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(dirty, Qt::transparent); // the backing store's clear
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setClipRect(dirty);
        canvas.paint(painter, dirty);
        painter.end();
        us.push_back(clock.nsecsElapsed() / 1000.0);
    }
    return {percentile(us, 0.5), percentile(us, 0.99)};
}

void sendMouse(QWidget& w, QEvent::Type type, QPointF pos, Qt::MouseButtons buttons) {
    QMouseEvent event(type, pos, w.mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

Figures widgetSegments(int items) {
    QWidget page;
    page.setAttribute(Qt::WA_TranslucentBackground);
    page.resize(kBoard);
    auto* board = new WhiteBoard(&page);
    page.show();
    QApplication::processEvents();
    QRandomGenerator random(7);
    for (int i = 0; i < items; ++i) {
        board->pickTool(i % 5 == 0 ? 1 : 0);
        const QList<QPointF> points = wander(random);
        sendMouse(*board, QEvent::MouseButtonPress, points.front(), Qt::LeftButton);
        for (const QPointF& p : points)
            sendMouse(*board, QEvent::MouseMove, p, Qt::LeftButton);
        sendMouse(*board, QEvent::MouseButtonRelease, points.back(), Qt::NoButton);
    }
    board->pickTool(0);
    QApplication::processEvents();

    std::vector<double> us;
    sendMouse(*board, QEvent::MouseButtonPress, QPointF(300, 540), Qt::LeftButton);
    QApplication::processEvents();
    for (int i = 1; i <= kSegments; ++i) {
        const QPointF p(300 + (i % 1300), 540 + 200 * std::sin(i / 40.0));
        QElapsedTimer clock;
        clock.start();
        sendMouse(*board, QEvent::MouseMove, p, Qt::LeftButton);
        QApplication::processEvents(); // the update request: paint and flush
        us.push_back(clock.nsecsElapsed() / 1000.0);
    }
    sendMouse(*board, QEvent::MouseButtonRelease, QPointF(300, 540), Qt::NoButton);
    return {percentile(us, 0.5), percentile(us, 0.99)};
}

size_t heapInUse() {
    return mallinfo2().uordblks;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);

    out << "Paint time per new stroke segment, " << kBoard.width() << "x" << kBoard.height()
        << " board, " << kSegments << " segments\n";
    out << "path              items  median µs  p99 µs\n";
    double medians[2][2] = {};
    const int counts[2] = {10, 5000};
    for (int path = 0; path < 2; ++path) {
        for (int c = 0; c < 2; ++c) {
            const Figures f = path == 0 ? canvasSegments(counts[c]) : widgetSegments(counts[c]);
            medians[path][c] = f.medianUs;
            out << qSetFieldWidth(18) << Qt::left
                << (path == 0 ? "segment (canvas)" : "segment (widget)") << qSetFieldWidth(7)
                << counts[c] << qSetFieldWidth(11) << QString::number(f.medianUs, 'f', 1)
                << qSetFieldWidth(0) << QString::number(f.p99Us, 'f', 1) << "\n";
        }
    }
    out << "ratio 5000/10 (median): canvas "
        << QString::number(medians[0][1] / medians[0][0], 'f', 2) << ", widget "
        << QString::number(medians[1][1] / medians[1][0], 'f', 2) << " (goal: at most 1.5)\n\n";

    QRandomGenerator random(11);
    SheetHistory history;
    const size_t before = heapInUse();
    for (int i = 0; i < 1000; ++i)
        history.add(strokeItem(random, i));
    const size_t after = heapInUse();
    out << "Memory per 1,000 strokes of " << kSamples
        << " samples: " << QString::number(double(after - before) / 1024.0, 'f', 0) << " KiB ("
        << QString::number(double(after - before) / 1000.0, 'f', 0) << " bytes a stroke)\n";

    SheetCanvas canvas;
    canvas.setGeometry(kBoard, 1.0, history.items());
    out << "Cached layers at " << kBoard.width() << "x" << kBoard.height() << ": "
        << QString::number(canvas.imageBytes() / 1048576.0, 'f', 1)
        << " MiB (pen and highlighter layers; none while the sheet is empty)\n";

    // The rarer, whole-sheet costs: undoing a clear of 5,000 strokes redraws everything.
    for (int i = 0; i < 4000; ++i)
        canvas.apply(history.add(strokeItem(random, i)), history.items());
    canvas.apply(history.clear(), history.items());
    QElapsedTimer clock;
    clock.start();
    canvas.apply(history.undo(), history.items());
    out << "Undo of a clear of " << history.items().size()
        << " strokes: " << QString::number(clock.nsecsElapsed() / 1e6, 'f', 1) << " ms\n";
    return 0;
}
