#pragma once

#include "engine/vectorised/StereoMath.h"

// stereo::tanh for a left/right pair only, its constants written as (c, c, 0, 0). GCC loads a
// constant with four equal lanes as one float and a shuffle, but folds any other constant vector
// into the instruction that uses it; the per-sample filters that saturate run this tanh on every
// sample. The two upper lanes come out meaningless, so code that works on four values at once
// (the oversampled frames) keeps stereo::tanh. The lower lanes are stereo::tanh's bits: the same
// operations in the same order.
namespace pairstep
{
#if ZOLT_STEREO_PAIR_SSE2
forcedinline __m128 pairConstant (float c) noexcept { return stereo::PairLanesOnly::constant (c); }

forcedinline StereoPair tanh (StereoPair x) noexcept
{
    return StereoPair (stereo::tanhOnLanes<3, stereo::PairLanesOnly> (x.v));
}
#else
forcedinline StereoPair tanh (StereoPair x) noexcept { return stereo::tanh (x); }
#endif
} // namespace pairstep
