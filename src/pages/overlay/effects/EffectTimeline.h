#pragma once
// The click effects as pure functions of time.

#include "ElementState.h"

#include <vector>

namespace tovik {

// The rate that divides every duration and delay of the effect: rateFactor · speed.
// A speed that is not positive plays at 1.
double playbackRate(const EffectDescriptor& effect, double speed);

// Milliseconds from the click until every element rests in its final state.
double effectRunMs(const EffectDescriptor& effect, double speed);

// How many elements effectStateAt() yields: each figure, then every dot.
int elementCount(const EffectDescriptor& effect);

// Every element at elapsedMs after the click, figures first, then the dots.
// Delays must be drawn (drawDelays); an undrawn range waits its shortest delay.
std::vector<ElementState> effectStateAt(const EffectDescriptor& effect, const PlayParams& params,
                                        double elapsedMs);

// The same into a vector the caller keeps, so that a running effect
// allocates nothing once the vector has grown to elementCount().
void effectStateAt(const EffectDescriptor& effect, const PlayParams& params, double elapsedMs,
                   std::vector<ElementState>& out);

} // namespace tovik
