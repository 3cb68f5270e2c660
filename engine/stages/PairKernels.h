#pragma once

#include "engine/stages/FastKernels.h"

#if ! (defined (__SSE2__) || defined (_M_X64) || defined (_M_AMD64) || (defined (_M_IX86_FP) && _M_IX86_FP >= 2))

// Without SSE2 (ARM builds) the pair takes the scalar kernels, which give the same results.
namespace pairkernel
{
using fastkernel::biquadPair;
using fastkernel::oversampleFrames;
using fastkernel::shaperPair;
} // namespace pairkernel

#else

#include <emmintrin.h>

// The left/right pair of a filter stepped in one SSE2 register (left in lane 0, right in lane 1).
// Every lane does the same operations in the same order as the scalar kernels, and SSE2 rounds
// each one as scalar float code does (no fused multiply-adds on this target), so the results are
// the same bits; what goes is half of the instructions and the branches of the guard's tanh.
namespace pairkernel
{
forcedinline __m128 pair (float left, float right) noexcept { return _mm_setr_ps (left, right, 0.0f, 0.0f); }
forcedinline float leftOf (__m128 v) noexcept { return _mm_cvtss_f32 (v); }
forcedinline float rightOf (__m128 v) noexcept { return _mm_cvtss_f32 (_mm_shuffle_ps (v, v, _MM_SHUFFLE (1, 1, 1, 1))); }

forcedinline __m128 select (__m128 mask, __m128 a, __m128 b) noexcept
{
    return _mm_or_ps (_mm_and_ps (mask, a), _mm_andnot_ps (mask, b));
}

forcedinline __m128 splat (float f) noexcept { return _mm_set1_ps (f); }

// stagemath::expOfNonNegative on both lanes (the conversion truncates, as the scalar cast does).
forcedinline __m128 expOfNonNegative (__m128 x) noexcept
{
    const auto whole = _mm_cvttps_epi32 (_mm_add_ps (_mm_mul_ps (x, splat (1.44269504088896341f)), splat (0.5f)));
    const auto fn = _mm_cvtepi32_ps (whole);
    const auto r = _mm_add_ps (_mm_sub_ps (x, _mm_mul_ps (fn, splat (0.693359375f))), _mm_mul_ps (fn, splat (2.12194440e-4f)));
    const auto r2 = _mm_mul_ps (r, r);
    auto p = splat (1.9875691500e-4f);
    p = _mm_add_ps (_mm_mul_ps (p, r), splat (1.3981999507e-3f));
    p = _mm_add_ps (_mm_mul_ps (p, r), splat (8.3334519073e-3f));
    p = _mm_add_ps (_mm_mul_ps (p, r), splat (4.1665795894e-2f));
    p = _mm_add_ps (_mm_mul_ps (p, r), splat (1.6666665459e-1f));
    p = _mm_add_ps (_mm_mul_ps (p, r), splat (5.0000001201e-1f));
    p = _mm_add_ps (_mm_add_ps (_mm_mul_ps (p, r2), r), splat (1.0f));
    const auto scale = _mm_castsi128_ps (_mm_slli_epi32 (_mm_add_epi32 (whole, _mm_set1_epi32 (127)), 23));
    return _mm_mul_ps (p, scale);
}

// stagemath::tanh on both lanes: each lane takes the piece the scalar branches would take. The
// piece for |x| >= 0.625 is only formed when a lane needs it (rare in a filter's guard).
forcedinline __m128 tanh (__m128 x) noexcept
{
    const auto sign = _mm_castsi128_ps (_mm_set1_epi32 (INT32_MIN));
    const auto a = _mm_andnot_ps (sign, x);
    const auto z = _mm_mul_ps (x, x);
    const auto inner = _mm_add_ps (splat (-0.333333333f), _mm_mul_ps (z, _mm_sub_ps (splat (0.133333333f), _mm_mul_ps (z, splat (0.053968254f)))));
    const auto series = _mm_add_ps (x, _mm_mul_ps (_mm_mul_ps (x, z), inner));

    auto p = splat (-5.70498872745e-3f);
    p = _mm_add_ps (_mm_mul_ps (p, z), splat (2.06390887954e-2f));
    p = _mm_sub_ps (_mm_mul_ps (p, z), splat (5.37397155531e-2f));
    p = _mm_add_ps (_mm_mul_ps (p, z), splat (1.33314422036e-1f));
    p = _mm_sub_ps (_mm_mul_ps (p, z), splat (3.33332819422e-1f));
    const auto polynomial = _mm_add_ps (_mm_mul_ps (_mm_mul_ps (p, z), x), x);
    const auto nearZero = select (_mm_cmplt_ps (a, splat (0.0625f)), series, polynomial);

    const auto small = _mm_cmplt_ps (a, splat (0.625f));
    if ((_mm_movemask_ps (small) & 3) == 3)
        return nearZero;

    const auto e = expOfNonNegative (_mm_mul_ps (splat (2.0f), select (_mm_cmplt_ps (a, splat (10.0f)), a, splat (10.0f))));
    const auto magnitude = _mm_sub_ps (splat (1.0f), _mm_div_ps (splat (2.0f), _mm_add_ps (e, splat (1.0f))));
    const auto away = select (_mm_cmplt_ps (x, _mm_setzero_ps()), _mm_xor_ps (magnitude, sign), magnitude);
    return select (small, nearZero, away);
}

// fastkernel::shaperPair in one register for the pure-tanh curve (blend 0); other blends read a
// table per lane and keep the scalar steps.
forcedinline void shaperPair (Waveshaper& left, Waveshaper& right, float* leftValues, float* rightValues, int n,
                                  float blend) noexcept
{
    if (! (left.ready && right.ready) || blend != 0.0f)
    {
        fastkernel::shaperPair (left, right, leftValues, rightValues, n, blend);
        return;
    }

    const auto inverseOutputGain = pair (left.inverseOutputGain, right.inverseOutputGain);
    const auto coefficient = pair (left.coefficient, right.coefficient);
    const auto keep = _mm_sub_ps (splat (1.0f), coefficient);
    const auto positiveSlope = pair (left.positiveSlope, right.positiveSlope);
    const auto negativeSlope = pair (left.negativeSlope, right.negativeSlope);
    const auto outputGain = pair (left.outputGain, right.outputGain);
    auto state = pair (left.state, right.state);

    for (int i = 0; i < n; ++i)
    {
        const auto x = pair (leftValues[i], rightValues[i]);
        const auto v = _mm_add_ps (_mm_mul_ps (_mm_mul_ps (x, inverseOutputGain), coefficient), _mm_mul_ps (keep, state));
        const auto slope = select (_mm_cmpgt_ps (v, _mm_setzero_ps()), positiveSlope, negativeSlope);
        state = _mm_div_ps (tanh (_mm_mul_ps (v, slope)), slope);
        const auto out = _mm_mul_ps (state, outputGain);
        leftValues[i] = leftOf (out);
        rightValues[i] = rightOf (out);
    }

    left.state = leftOf (state);
    right.state = rightOf (state);
}

// fastkernel::biquadPair in one register when both filters run as second-order sections (the
// one-pole and not-ready cases keep the scalar steps).
forcedinline void biquadPair (Biquad& left, Biquad& right, float* leftValues, float* rightValues, int n) noexcept
{
    if (! (left.ready && right.ready) || left.onePoleMode || right.onePoleMode)
    {
        fastkernel::biquadPair (left, right, leftValues, rightValues, n);
        return;
    }

    const auto b0 = pair (left.b0, right.b0), b1 = pair (left.b1, right.b1), b2 = pair (left.b2, right.b2);
    const auto a1 = pair (left.a1, right.a1), a2 = pair (left.a2, right.a2);
    const auto dry = pair (left.dryGain, right.dryGain), wet = pair (left.wetGain, right.wetGain);
    auto x1 = pair (left.x1, right.x1), x2 = pair (left.x2, right.x2);
    auto y1 = pair (left.y1, right.y1), y2 = pair (left.y2, right.y2);

    for (int i = 0; i < n; ++i)
    {
        const auto x = pair (leftValues[i], rightValues[i]);
        auto sum = _mm_add_ps (_mm_mul_ps (b0, x), _mm_mul_ps (b1, x1));
        sum = _mm_add_ps (sum, _mm_mul_ps (b2, x2));
        sum = _mm_sub_ps (sum, _mm_mul_ps (a1, y1));
        sum = _mm_sub_ps (sum, _mm_mul_ps (a2, y2));
        const auto y = _mm_mul_ps (splat (10.0f), tanh (_mm_mul_ps (sum, splat (0.1f))));
        x2 = x1;
        y2 = y1;
        x1 = x;
        y1 = y;
        const auto out = _mm_add_ps (_mm_mul_ps (x, dry), _mm_mul_ps (y, wet));
        leftValues[i] = leftOf (out);
        rightValues[i] = rightOf (out);
    }

    left.x1 = leftOf (x1);
    right.x1 = rightOf (x1);
    left.x2 = leftOf (x2);
    right.x2 = rightOf (x2);
    left.y1 = leftOf (y1);
    right.y1 = rightOf (y1);
    left.y2 = leftOf (y2);
    right.y2 = rightOf (y2);
}

// fastkernel::oversampleFrames in one register.
forcedinline void oversampleFrames (OversamplingFilter& left, OversamplingFilter& right, float* leftFrame,
                                        float* rightFrame) noexcept
{
    auto x1 = pair (left.x1, right.x1), x2 = pair (left.x2, right.x2);
    auto p1 = pair (left.p1, right.p1), p2 = pair (left.p2, right.p2);
    auto q1 = pair (left.q1, right.q1), q2 = pair (left.q2, right.q2);
    auto r1 = pair (left.r1, right.r1);

    for (int n = 0; n < 4; ++n)
    {
        const auto x = pair (leftFrame[n], rightFrame[n]);
        const auto p = _mm_add_ps (_mm_add_ps (_mm_mul_ps (splat (0.7527685f), _mm_sub_ps (x, p2)),
                                               _mm_mul_ps (splat (1.2981294f), _mm_sub_ps (p1, x1))),
                                   x2);
        const auto r = _mm_add_ps (_mm_mul_ps (splat (0.44297165f), _mm_sub_ps (r1, p)), p1);
        const auto q = _mm_add_ps (_mm_add_ps (_mm_mul_ps (splat (0.36786968f), _mm_sub_ps (x, q2)),
                                               _mm_mul_ps (splat (1.013067f), _mm_sub_ps (q1, x1))),
                                   x2);
        x2 = x1;
        x1 = x;
        p2 = p1;
        p1 = p;
        q2 = q1;
        q1 = q;
        r1 = r;
        const auto out = _mm_add_ps (r, q);
        leftFrame[n] = leftOf (out);
        rightFrame[n] = rightOf (out);
    }

    left.x1 = leftOf (x1), right.x1 = rightOf (x1);
    left.x2 = leftOf (x2), right.x2 = rightOf (x2);
    left.p1 = leftOf (p1), right.p1 = rightOf (p1);
    left.p2 = leftOf (p2), right.p2 = rightOf (p2);
    left.q1 = leftOf (q1), right.q1 = rightOf (q1);
    left.q2 = leftOf (q2), right.q2 = rightOf (q2);
    left.r1 = leftOf (r1), right.r1 = rightOf (r1);
}
} // namespace pairkernel

#endif
