#pragma once

#include "engine/dsp/FilterPairs.h"

// The cleanup peaks' step (BiquadPair::process, the same bits) with a cheaper guard. Their guard
// sees the band-passed signal over 10, which is mostly far below 1/16 in both lanes: then the
// guard's tanh is the short series alone, which is what stereo::tanh selects for such lanes
// anyway. The constants are written as pairs over two zero lanes, which GCC folds into the
// instructions' memory operands; a broadcast of one float (StereoPair::both) costs a load and a
// shuffle every time.
namespace outputkernel
{
#if ZOLT_STEREO_PAIR_SSE2
forcedinline __m128 constant (float c) noexcept { return _mm_setr_ps (c, c, 0.0f, 0.0f); }

forcedinline StereoPair guardTanh (StereoPair in) noexcept
{
    const auto x = in.v;
    const auto a = _mm_andnot_ps (constant (-0.0f), x);
    const auto z = _mm_mul_ps (x, x);
    const auto inner = _mm_add_ps (constant (-0.333333333f), _mm_mul_ps (z, _mm_sub_ps (constant (0.133333333f), _mm_mul_ps (z, constant (0.053968254f)))));
    const auto series = _mm_add_ps (x, _mm_mul_ps (_mm_mul_ps (x, z), inner));
    if ((_mm_movemask_ps (_mm_cmplt_ps (a, constant (0.0625f))) & 3) == 3)
        return StereoPair (series);
    return stereo::tanh (in);
}
#else
forcedinline StereoPair guardTanh (StereoPair x) noexcept { return stereo::tanh (x); }
#endif

forcedinline StereoPair peak (BiquadPair& b, StereoPair x) noexcept
{
    if (! b.design.ready || b.design.onePoleMode)
        return b.process (x);

#if ZOLT_STEREO_PAIR_SSE2
    const auto tenth = StereoPair (constant (0.1f));
    const auto ten = StereoPair (constant (10.0f));
#else
    const auto tenth = StereoPair::both (0.1f);
    const auto ten = StereoPair::both (10.0f);
#endif
    const auto y = ten * guardTanh ((b.b0 * x + b.b1 * b.x1 + b.b2 * b.x2 - b.a1 * b.y1 - b.a2 * b.y2) * tenth);
    b.x2 = b.x1;
    b.y2 = b.y1;
    b.x1 = x;
    b.y1 = y;
    return x * b.dry + y * b.wet;
}
} // namespace outputkernel
