#pragma once

#include "engine/dsp/FilterPairs.h"
#include "engine/dsp/PairTanh.h"

// The cleanup peaks' step (BiquadPair::process for a ready two-pole set-up, the same bits) with
// the pair tanh for its guard.
// The guard sees the band-passed signal over 10, which is mostly far below 1/16 in both lanes:
// then the guard's tanh is its short series alone. The constants are written as pairs over two
// zero lanes, which GCC folds into the instructions' memory operands.
namespace outputkernel
{
// Whether a pair's set-up takes leanPeak: a ready two-pole section.
inline bool isLean (const BiquadPair& b) noexcept
{
    return b.design.ready && ! b.design.onePoleMode;
}

forcedinline StereoPair leanPeak (BiquadPair& b, StereoPair x) noexcept
{

#if ZOLT_STEREO_PAIR_SSE2
    const auto tenth = StereoPair (pairstep::pairConstant (0.1f));
    const auto ten = StereoPair (pairstep::pairConstant (10.0f));
#else
    const auto tenth = StereoPair::both (0.1f);
    const auto ten = StereoPair::both (10.0f);
#endif
    const auto y = ten * pairstep::tanh ((b.b0 * x + (b.b1 * b.x1 + b.b2 * b.x2 - b.a2 * b.y2 - b.a1 * b.y1)) * tenth);
    b.x2 = b.x1;
    b.y2 = b.y1;
    b.x1 = x;
    b.y1 = y;
    // A flat peak (amount 0, the usual case) keeps stepping, so that its memory is right when the
    // amount moves, but its output need not wait for the filter: x * 1 + y * 0 is x for the
    // guard's bounded y (up to the sign of a zero).
    return b.flat ? x : x * b.dry + y * b.wet;
}
} // namespace outputkernel
