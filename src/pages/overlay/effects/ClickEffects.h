#pragma once
// The table of click effects, one entry per `clickEffectType`.

#include "EffectDescriptor.h"

#include <QStringView>

#include <functional>
#include <span>

namespace tovik {

// "ripple", "firework", "spiral", "circleStroke", "rectStroke", in this order.
// The inner ripple ring's delay is a range here; drawDelays() fixes it.
std::span<const EffectDescriptor> clickEffects();

// Index into clickEffects() of the effect a click plays: an empty type plays
// the ripple, a type that names no effect plays nothing (-1).
int clickEffectIndex(QStringView type);

// A uniform draw from [lo, hi].
using UniformSource = std::function<double(double lo, double hi)>;

// Draws from QRandomGenerator::global().
UniformSource systemUniformSource();

// A copy of the effect with every delay range replaced by one draw from it.
EffectDescriptor drawDelays(const EffectDescriptor& effect, const UniformSource& uniform);

} // namespace tovik
