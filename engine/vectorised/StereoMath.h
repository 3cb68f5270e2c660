#pragma once

#include "engine/vectorised/StereoPair.h"
#include "engine/dsp/FastMath.h"

// The stages' fast functions (fastmath) on a left/right pair: each lane gives the bits the
// scalar function gives for it.
namespace stereo
{
#if ZOLT_STEREO_PAIR_SSE2
// fastmath::expOfNonNegative on both lanes (the conversion truncates, as the scalar cast does).
forcedinline StereoPair expOfNonNegative (StereoPair x) noexcept
{
    const auto splat = [] (float f) { return StereoPair::both (f).v; };
    const auto whole = _mm_cvttps_epi32 (_mm_add_ps (_mm_mul_ps (x.v, splat (1.44269504088896341f)), splat (0.5f)));
    const auto fn = _mm_cvtepi32_ps (whole);
    const auto r = _mm_add_ps (_mm_sub_ps (x.v, _mm_mul_ps (fn, splat (0.693359375f))), _mm_mul_ps (fn, splat (2.12194440e-4f)));
    const auto r2 = _mm_mul_ps (r, r);
    auto p = splat (1.9875691500e-4f);
    p = _mm_add_ps (_mm_mul_ps (p, r), splat (1.3981999507e-3f));
    p = _mm_add_ps (_mm_mul_ps (p, r), splat (8.3334519073e-3f));
    p = _mm_add_ps (_mm_mul_ps (p, r), splat (4.1665795894e-2f));
    p = _mm_add_ps (_mm_mul_ps (p, r), splat (1.6666665459e-1f));
    p = _mm_add_ps (_mm_mul_ps (p, r), splat (5.0000001201e-1f));
    p = _mm_add_ps (_mm_add_ps (_mm_mul_ps (p, r2), r), splat (1.0f));
    const auto scale = _mm_castsi128_ps (_mm_slli_epi32 (_mm_add_epi32 (whole, _mm_set1_epi32 (127)), 23));
    return StereoPair (_mm_mul_ps (p, scale));
}

// Where a function's constants live. In every lane is what StereoPair::both gives. A function
// that only ever serves a left/right pair may write them as (c, c, 0, 0): the compiler folds such
// a vector into the instruction that uses it, while four equal lanes cost a load and a shuffle at
// every use. The upper lanes then come out meaningless.
struct EveryLane
{
    static forcedinline __m128 constant (float c) noexcept { return StereoPair::both (c).v; }
};

struct PairLanesOnly
{
    static forcedinline __m128 constant (float c) noexcept { return _mm_setr_ps (c, c, 0.0f, 0.0f); }
};

// fastmath::tanh on the lanes the mask names (3: a pair's two, 15: all four): each lane takes the
// piece the scalar branches would take for it, with the same operations in the same order. A
// shorter piece is taken only when every named lane allows it, and the piece for |x| >= 0.625 is
// only formed when a lane needs it (rare in a filter's guard).
template <int lanesInUse, typename Vector = EveryLane>
forcedinline __m128 tanhOnLanes (__m128 x) noexcept
{
    const auto c = [] (float f) { return Vector::constant (f); };
    const auto sign = c (-0.0f);
    const auto a = _mm_andnot_ps (sign, x);
    const auto z = _mm_mul_ps (x, x);
    const auto inner = _mm_add_ps (c (-0.333333333f), _mm_mul_ps (z, _mm_sub_ps (c (0.133333333f), _mm_mul_ps (z, c (0.053968254f)))));
    const auto series = _mm_add_ps (x, _mm_mul_ps (_mm_mul_ps (x, z), inner));
    const auto tiny = _mm_cmplt_ps (a, c (0.0625f));
    if ((_mm_movemask_ps (tiny) & lanesInUse) == lanesInUse)
        return series;

    auto p = c (-5.70498872745e-3f);
    p = _mm_add_ps (_mm_mul_ps (p, z), c (2.06390887954e-2f));
    p = _mm_sub_ps (_mm_mul_ps (p, z), c (5.37397155531e-2f));
    p = _mm_add_ps (_mm_mul_ps (p, z), c (1.33314422036e-1f));
    p = _mm_sub_ps (_mm_mul_ps (p, z), c (3.33332819422e-1f));
    const auto polynomial = _mm_add_ps (_mm_mul_ps (_mm_mul_ps (p, z), x), x);
    const auto nearZero = _mm_or_ps (_mm_and_ps (tiny, series), _mm_andnot_ps (tiny, polynomial));

    const auto small = _mm_cmplt_ps (a, c (0.625f));
    if ((_mm_movemask_ps (small) & lanesInUse) == lanesInUse)
        return nearZero;

    const auto e = expOfNonNegative (StereoPair (_mm_mul_ps (c (2.0f), _mm_min_ps (a, c (10.0f)))));
    const auto magnitude = _mm_sub_ps (c (1.0f), _mm_div_ps (c (2.0f), _mm_add_ps (e.v, c (1.0f))));
    const auto negative = _mm_cmplt_ps (x, _mm_setzero_ps());
    const auto away = _mm_or_ps (_mm_and_ps (negative, _mm_xor_ps (magnitude, sign)), _mm_andnot_ps (negative, magnitude));
    return _mm_or_ps (_mm_and_ps (small, nearZero), _mm_andnot_ps (small, away));
}

// fastmath::tanh on both lanes of a pair.
forcedinline StereoPair tanh (StereoPair x) noexcept
{
    return StereoPair (tanhOnLanes<3> (x.v));
}
#else
forcedinline StereoPair expOfNonNegative (StereoPair x) noexcept
{
    return { fastmath::expOfNonNegative (x.l), fastmath::expOfNonNegative (x.r) };
}

forcedinline StereoPair tanh (StereoPair x) noexcept
{
    return { fastmath::tanh (x.l), fastmath::tanh (x.r) };
}
#endif

// fastmath::polynomialClip with a whole-number power, on every lane.
template <int power, typename Vector>
forcedinline Vector polynomialClip (Vector x) noexcept
{
    static_assert (power >= 2, "the clip needs a power of at least 2");
    const auto a = abs (x);
    auto pw = a;
    for (int i = 1; i < power; ++i)
        pw = pw * a;
    const auto inside = a - pw / (float) power;
    const auto magnitude = select (a < Vector::both (1.0f), inside, Vector::both ((float) (power - 1) / (float) power));
    return select (x < Vector(), -magnitude, magnitude);
}
} // namespace stereo
