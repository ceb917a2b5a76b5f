#include "ClickEffectPlayer.h"

#include "EffectGeometry.h"

#include <algorithm>

namespace tovik {

ClickEffectPlayer::ClickEffectPlayer(const UniformSource& uniform) {
    const auto table = clickEffects();
    m_runs.resize(table.size());
    size_t mostElements = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        Run& run = m_runs[i];
        run.effect = drawDelays(table[i], uniform);
        run.states.reserve(size_t(elementCount(run.effect)));
        mostElements = std::max(mostElements, size_t(elementCount(run.effect)));
        // Idle from the start: every element hidden.
        effectStateAt(run.effect, run.params, -1.0, run.states);
    }
    m_probe.reserve(mostElements);
}

bool ClickEffectPlayer::play(ClickEffectType type, const PlayParams& params, double nowMs) {
    const int index = clickEffectIndex(type);
    if (index < 0)
        return false;
    Run& run = m_runs[size_t(index)];
    run.params = params;
    run.startMs = nowMs;
    run.runMs = effectRunMs(run.effect, params.speed);
    run.running = true;
    step(run, 0.0);
    return true;
}

void ClickEffectPlayer::advance(double nowMs) {
    for (Run& run : m_runs) {
        if (!run.running)
            continue;
        const double elapsed = nowMs - run.startMs;
        if (elapsed >= run.runMs)
            run.running = false;
        step(run, elapsed);
    }
}

void ClickEffectPlayer::step(Run& run, double elapsedMs) {
    m_dirty |= run.bounds;
    effectStateAt(run.effect, run.params, elapsedMs, run.states);
    run.bounds = effectBounds(run.states);
    m_dirty |= run.bounds;
}

int ClickEffectPlayer::firstFrameMs(ClickEffectType type, int frameMs) {
    const int index = clickEffectIndex(type);
    if (index < 0)
        return frameMs;
    const Run& run = m_runs[size_t(index)];
    auto covers = [](std::span<const ElementState> states) {
        return std::any_of(states.begin(), states.end(), coversAPixel);
    };
    if (covers(run.states))
        return frameMs;
    for (int ms = 1; ms < frameMs; ++ms) {
        effectStateAt(run.effect, run.params, ms, m_probe);
        if (covers(m_probe))
            return ms;
    }
    return frameMs;
}

bool ClickEffectPlayer::isRunning() const {
    for (const Run& run : m_runs) {
        if (run.running)
            return true;
    }
    return false;
}

QRectF ClickEffectPlayer::takeDirtyRect() {
    const QRectF dirty = m_dirty;
    m_dirty = QRectF();
    return dirty;
}

QRectF ClickEffectPlayer::bounds() const {
    QRectF all;
    for (const Run& run : m_runs)
        all |= run.bounds;
    return all;
}

const ClickEffectPlayer::Run* ClickEffectPlayer::find(QStringView type) const {
    const int index = clickEffectIndex(type);
    return index < 0 ? nullptr : &m_runs[size_t(index)];
}

const EffectDescriptor* ClickEffectPlayer::effect(QStringView type) const {
    const Run* run = find(type);
    return run ? &run->effect : nullptr;
}

std::span<const ElementState> ClickEffectPlayer::states(QStringView type) const {
    const Run* run = find(type);
    return run ? std::span<const ElementState>(run->states) : std::span<const ElementState>();
}

bool ClickEffectPlayer::isRunning(QStringView type) const {
    const Run* run = find(type);
    return run && run->running;
}

} // namespace tovik
