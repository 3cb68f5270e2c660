#pragma once

#include "engine/dsp/StereoMath.h"

// stereo::tanh for a left/right pair only, its constants written as (c, c, 0, 0). GCC loads a
// constant with four equal lanes as one float and a shuffle, but folds any other constant vector
// into the instruction that uses it; the per-sample filters that saturate run this tanh on every
// sample. The two upper lanes come out meaningless, so code that works on four values at once
// (the oversampled frames) keeps stereo::tanh. The lower lanes are stereo::tanh's bits: the same
// operations in the same order, and the rare far piece is stereo::tanh itself.
namespace pairstep
{
#if ZOLT_STEREO_PAIR_SSE2
forcedinline __m128 pairConstant (float c) noexcept { return _mm_setr_ps (c, c, 0.0f, 0.0f); }

forcedinline StereoPair tanh (StereoPair in) noexcept
{
    const auto x = in.v;
    const auto a = _mm_andnot_ps (pairConstant (-0.0f), x);
    const auto z = _mm_mul_ps (x, x);
    const auto inner = _mm_add_ps (pairConstant (-0.333333333f), _mm_mul_ps (z, _mm_sub_ps (pairConstant (0.133333333f), _mm_mul_ps (z, pairConstant (0.053968254f)))));
    const auto series = _mm_add_ps (x, _mm_mul_ps (_mm_mul_ps (x, z), inner));
    const StereoMask tiny { _mm_cmplt_ps (a, pairConstant (0.0625f)) };
    if (tiny.allOf())
        return StereoPair (series);

    auto p = pairConstant (-5.70498872745e-3f);
    p = _mm_add_ps (_mm_mul_ps (p, z), pairConstant (2.06390887954e-2f));
    p = _mm_sub_ps (_mm_mul_ps (p, z), pairConstant (5.37397155531e-2f));
    p = _mm_add_ps (_mm_mul_ps (p, z), pairConstant (1.33314422036e-1f));
    p = _mm_sub_ps (_mm_mul_ps (p, z), pairConstant (3.33332819422e-1f));
    const auto polynomial = _mm_add_ps (_mm_mul_ps (_mm_mul_ps (p, z), x), x);
    const StereoMask small { _mm_cmplt_ps (a, pairConstant (0.625f)) };
    if (small.allOf())
        return stereo::select (tiny, StereoPair (series), StereoPair (polynomial));

    return stereo::tanh (in);
}
#else
forcedinline StereoPair tanh (StereoPair x) noexcept { return stereo::tanh (x); }
#endif
} // namespace pairstep
