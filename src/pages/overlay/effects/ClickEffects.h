#pragma once
// The table of click effects, one entry per `clickEffectType`.

#include "EffectDescriptor.h"

#include "pages/shared/SettingsChoices.h"

#include <QStringView>

#include <functional>
#include <span>

namespace tovik {

// One entry per named ClickEffectType, in its order and under its name.
// The inner ripple ring's delay is a range here; drawDelays() fixes it.
std::span<const EffectDescriptor> clickEffects();

// The type a stored name reads as: an empty name is the ripple, a name no
// effect has is ClickEffectType::Unknown.
ClickEffectType clickEffectTypeOf(QStringView stored);

// Index into clickEffects() of the effect a click plays; Unknown plays
// nothing (-1).
int clickEffectIndex(ClickEffectType type);
int clickEffectIndex(QStringView type);

// A uniform draw from [lo, hi].
using UniformSource = std::function<double(double lo, double hi)>;

// Draws from QRandomGenerator::global().
UniformSource systemUniformSource();

// A copy of the effect with every delay range replaced by one draw from it.
EffectDescriptor drawDelays(const EffectDescriptor& effect, const UniformSource& uniform);

} // namespace tovik
