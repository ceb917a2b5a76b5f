#pragma once
// The runs of the click effects on one page, against a clock the caller reads.
//
// Every effect of the table exists once, with its random delays drawn when
// the player is made. A click restarts its effect at the new point, cutting
// off the run in progress; runs of different effects go on independently.
// Playing and advancing allocate nothing: each effect keeps its element
// states in a vector sized once.

#include "ClickEffects.h"
#include "EffectTimeline.h"

#include <QRectF>

#include <span>
#include <vector>

namespace tovik {

class ClickEffectPlayer {
public:
    explicit ClickEffectPlayer(const UniformSource& uniform = systemUniformSource());

    // Restarts the effect of type at params.point, at the rate of
    // params.speed. ClickEffectType::Unknown plays nothing and returns false;
    // a stored name plays as clickEffectTypeOf() reads it.
    bool play(ClickEffectType type, const PlayParams& params, double nowMs);
    bool play(QStringView type, const PlayParams& params, double nowMs) {
        return play(clickEffectTypeOf(type), params, nowMs);
    }

    // Brings every running effect to nowMs; an effect whose run is over rests
    // in its final state and stops running.
    void advance(double nowMs);

    bool isRunning() const;

    // When the run of type that play() has just started should draw its
    // first frame after it began: in whole milliseconds, as soon as it covers
    // a pixel (coversAPixel). frameMs when it covered one from its start (the
    // frame of the click itself shows it) or will not within frameMs.
    int firstFrameMs(ClickEffectType type, int frameMs);
    int firstFrameMs(QStringView type, int frameMs) {
        return firstFrameMs(clickEffectTypeOf(type), frameMs);
    }

    // The area whose pixels changed since the last call: where the running and
    // restarted effects were and where they are now.
    QRectF takeDirtyRect();
    // Where the elements of every effect lie as of the last play() or advance().
    QRectF bounds() const;

    // The elements of every effect as of the last play() or advance(), in
    // table order; idle effects are in their final, invisible state.
    template <typename Fn> void forEachEffect(Fn&& fn) const {
        for (const Run& run : m_runs)
            fn(std::span<const ElementState>(run.states));
    }

    // The effect as this player plays it (delays drawn), or null.
    const EffectDescriptor* effect(QStringView type) const;
    // Its elements as of the last play() or advance(); empty for an unknown type.
    std::span<const ElementState> states(QStringView type) const;
    bool isRunning(QStringView type) const;

private:
    struct Run {
        EffectDescriptor effect;
        PlayParams params;
        double startMs = 0.0;
        double runMs = 0.0;
        bool running = false;
        std::vector<ElementState> states;
        QRectF bounds;
    };

    const Run* find(QStringView type) const;
    void step(Run& run, double elapsedMs);

    std::vector<Run> m_runs;
    QRectF m_dirty;
    std::vector<ElementState> m_probe; // states looked ahead by firstFrameMs()
};

} // namespace tovik
