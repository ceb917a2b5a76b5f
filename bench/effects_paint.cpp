// Paint cost of one frame of each click effect, painted the way the layer
// paints it: into an ARGB surface, clipped to the frame's repaint area.
// Prints figures; asserts nothing.

#include "pages/overlay/effects/ClickEffectPlayer.h"
#include "pages/overlay/effects/EffectPainter.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace tovik;

namespace {

struct Figures {
    int framesPerRun = 0;
    std::vector<double> frameUs;

    double percentile(double p) {
        std::sort(frameUs.begin(), frameUs.end());
        return frameUs[size_t(p * double(frameUs.size() - 1))];
    }
};

// Plays the effect `runs` times at 60 frames a second and times each frame.
Figures measure(QImage& surface, const char* type, double scale, int runs) {
    ClickEffectPlayer player([](double lo, double hi) { return (lo + hi) / 2; });
    const QPointF click(surface.width() / 2.0, surface.height() / 2.0);
    Figures f;
    double now = 0.0;
    for (int run = 0; run < runs; ++run) {
        player.play(QString::fromLatin1(type), {click, scale, 1.0}, now);
        while (player.isRunning()) {
            now += 1000.0 / 60.0;
            player.advance(now);
            const QRect dirty = player.takeDirtyRect().toAlignedRect().adjusted(-2, -2, 2, 2);
            QElapsedTimer clock;
            clock.start();
            QPainter painter(&surface);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(dirty, Qt::transparent);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.setClipRect(dirty);
            player.forEachEffect(
                [&painter](std::span<const ElementState> e) { paintElements(painter, e); });
            painter.end();
            f.frameUs.push_back(clock.nsecsElapsed() / 1000.0);
        }
        if (run == 0)
            f.framesPerRun = int(f.frameUs.size());
        now += 1000.0;
    }
    return f;
}

} // namespace

int main() {
    QImage surface(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::transparent);
    QTextStream out(stdout);
    out << "effect        scale  frames/run  median µs/frame  p99 µs/frame\n";
    const int runs = 200;
    for (const EffectDescriptor& effect : clickEffects()) {
        for (double scale : {1.0, 5.0}) {
            Figures f = measure(surface, effect.name, scale, runs);
            out << qSetFieldWidth(14) << Qt::left << effect.name << qSetFieldWidth(7) << scale
                << qSetFieldWidth(12) << f.framesPerRun << qSetFieldWidth(17)
                << QString::number(f.percentile(0.5), 'f', 1) << qSetFieldWidth(0)
                << QString::number(f.percentile(0.99), 'f', 1) << "\n";
        }
    }
    return 0;
}
