#pragma once

#include <type_traits>

#include "engine/vectorised/FrameVector.h"
#include "engine/vectorised/StereoMath.h"

// The stages' fast functions written on every lane of a StereoPair's register, so that a
// memoryless curve can take four values at once: two sub-samples of the oversampled frame, left
// and right each. The curves' functions are written for either lane type, so that the AVX builds
// can run them on FrameVector, the whole frame at once. Where a function bears fastmath's name,
// each lane does the scalar function's operations in the same order and gives the bits fastmath
// gives for that value. Without SSE2 a StereoPair holds two values and the same code runs on pairs.
namespace vectormath
{
using stereo::operator<;
using stereo::operator<=;
using stereo::operator>;
using stereo::operator>=;
using stereo::abs;
using stereo::max;
using stereo::min;
using stereo::select;

forcedinline StereoPair both (float x) noexcept { return StereoPair::both (x); }

// True when the condition holds on every lane in use.
forcedinline bool allLanes (StereoMask mask) noexcept
{
#if ZOLT_STEREO_PAIR_SSE2
    return _mm_movemask_ps (mask.m) == 15;
#else
    return mask.allOf();
#endif
}

forcedinline bool anyLane (StereoMask mask) noexcept
{
#if ZOLT_STEREO_PAIR_SSE2
    return _mm_movemask_ps (mask.m) != 0;
#else
    return mask.anyOf();
#endif
}

// The lanes where the condition does not hold (NaN comparisons included).
forcedinline StereoMask inverse (StereoMask mask) noexcept
{
#if ZOLT_STEREO_PAIR_SSE2
    return { _mm_xor_ps (mask.m, _mm_castsi128_ps (_mm_set1_epi32 (-1))) };
#else
    return { ! mask.l, ! mask.r };
#endif
}

// fastmath::tanh (the three pieces); a shorter piece only when every lane allows it.
forcedinline StereoPair tanh (StereoPair x) noexcept
{
#if ZOLT_STEREO_PAIR_SSE2
    return StereoPair (stereo::tanhOnLanes<15> (x.v));
#else
    return stereo::tanh (x);
#endif
}

// tanh as a rational function (odd degree-13 numerator over even degree-6 denominator, both in
// x^2), within 4e-7 of the exact function everywhere and relatively as close near 0; beyond
// +-7.9053 the float result is +-1 anyway. No exponential and no branch: its latency is about
// half of the exponential form's, which matters on the waveshapers' feedback paths. The
// polynomials are evaluated in pairs of terms (Estrin) to shorten the chain further. NaN stays NaN.
template <typename Vector>
forcedinline Vector tanhRational (Vector x) noexcept
{
    constexpr float limit = 7.90531110763549805f;
    x = min (Vector::both (limit), max (Vector::both (-limit), x));
    const auto y = x * x;
    const auto y2 = y * y;
    const auto y4 = y2 * y2;
    const auto e0 = 4.89352455891786e-03f + 6.37261928875436e-04f * y;
    const auto e1 = 1.48572235717979e-05f + 5.12229709037114e-08f * y;
    const auto e2 = -8.60467152213735e-11f + 2.00018790482477e-13f * y;
    const auto numerator = (e0 + e1 * y2) + y4 * (e2 + -2.76076847742355e-16f * y2);
    const auto denominator = (4.89352518554385e-03f + 2.26843463243900e-03f * y)
                           + y2 * (1.18534705686654e-04f + 1.19825839466702e-06f * y);
    return x * numerator / denominator;
}

forcedinline StereoPair sqrt (StereoPair x) noexcept
{
#if ZOLT_STEREO_PAIR_SSE2
    return StereoPair (_mm_sqrt_ps (x.v));
#else
    return { std::sqrt (x.l), std::sqrt (x.r) };
#endif
}

#if ZOLT_STEREO_PAIR_SSE2
// The sign of s flipped where the whole number n (its float, shifted by fastmath::roundingMagic)
// is odd: its lowest bit, moved to the top.
forcedinline StereoPair flipWhereOdd (StereoPair s, StereoPair shifted) noexcept
{
    const auto oddSign = _mm_slli_epi32 (_mm_castps_si128 (shifted.v), 31);
    return StereoPair (_mm_xor_ps (s.v, _mm_castsi128_ps (oddSign)));
}
#endif

#if ZOLT_HAS_FRAME_VECTOR
forcedinline FrameVector flipWhereOdd (FrameVector s, FrameVector shifted) noexcept
{
    using Bits = FrameMask::Bits;
    return FrameVector ((FrameVector::Values) ((Bits) s.v ^ ((Bits) shifted.v << 31)));
}
#endif

// fastmath::sinLanes.
template <typename Vector>
forcedinline Vector sinLanes (Vector x) noexcept
{
    const auto shifted = x * 0.318309886183790671f + fastmath::roundingMagic;
    const auto n = shifted - fastmath::roundingMagic;
    auto r = x - n * 3.140625f;
    r = r - n * 9.67502593994140625e-4f;
    r = r - n * 1.50995799097e-7f;
    r = r - n * 1.24467010845e-14f;
    const auto z = r * r;
    auto p = Vector::both (-2.5052108385e-8f);
    p = p * z + 2.7557319224e-6f;
    p = p * z - 1.9841269841e-4f;
    p = p * z + 8.3333333333e-3f;
    p = p * z - 1.6666666667e-1f;
    // An odd multiple of pi flips the sign.
    return flipWhereOdd (p * z * r + r, shifted);
}

#if ! ZOLT_STEREO_PAIR_SSE2
forcedinline StereoPair sinLanes (StereoPair x) noexcept
{
    return { fastmath::sinLanes (x.l), fastmath::sinLanes (x.r) };
}
#endif

// fastmath::asinLanes.
template <typename Vector>
forcedinline Vector asinLanes (Vector x) noexcept
{
    const auto one = Vector::both (1.0f);
    auto a = abs (x);
    a = select (a > one, one, a);
    const auto upper = a > Vector::both (0.5f);
    const auto z = select (upper, 0.5f * (1.0f - a), a * a);
    const auto t = select (upper, sqrt (z), a);
    auto p = Vector::both (4.2163199048e-2f);
    p = p * z + 2.4181311049e-2f;
    p = p * z + 4.5470025998e-2f;
    p = p * z + 7.4953002686e-2f;
    p = p * z + 1.6666752422e-1f;
    const auto poly = p * z * t + t;
    const auto result = select (upper, 1.5707963267948966f - 2.0f * poly, poly);
    return select (x < Vector(), -result, result);
}

// x / (|x| + 1).
template <typename Vector>
forcedinline Vector softClip (Vector x) noexcept { return x / (abs (x) + 1.0f); }

// Reads a table with linear interpolation at positions already clamped to it, lane by lane.
template <size_t N>
forcedinline StereoPair interpolate (const std::array<float, N>& table, StereoPair position) noexcept
{
    const auto one = [&table] (float at) noexcept
    {
        const auto i = (size_t) at;
        return table[i] + (table[i + 1] - table[i]) * (at - (float) i);
    };
#if ZOLT_STEREO_PAIR_SSE2
    alignas (16) float values[4];
    _mm_store_ps (values, position.v);
    for (auto& value : values)
        value = one (value);
    return StereoPair (_mm_load_ps (values));
#else
    return { one (position.l), one (position.r) };
#endif
}

// f (argument) in the lanes where the mask holds (for the few values the fast form cannot take).
template <typename Function>
forcedinline StereoPair replaceLanes (StereoPair x, StereoMask where, StereoPair arguments, Function&& f) noexcept
{
#if ZOLT_STEREO_PAIR_SSE2
    alignas (16) float values[4], masks[4], at[4];
    _mm_store_ps (values, x.v);
    _mm_store_ps (masks, where.m);
    _mm_store_ps (at, arguments.v);
    for (int i = 0; i < 4; ++i)
        if (fastmath::floatToBits (masks[i]) != 0)
            values[i] = f (at[i]);
    return StereoPair (_mm_load_ps (values));
#else
    return { where.l ? f (arguments.l) : x.l, where.r ? f (arguments.r) : x.r };
#endif
}

#if ZOLT_HAS_FRAME_VECTOR
template <size_t N>
forcedinline FrameVector interpolate (const std::array<float, N>& table, FrameVector position) noexcept
{
    alignas (32) float values[8];
    std::memcpy (values, &position.v, sizeof (values));
    for (auto& value : values)
    {
        const auto i = (size_t) value;
        value = table[i] + (table[i + 1] - table[i]) * (value - (float) i);
    }
    FrameVector result;
    std::memcpy (&result.v, values, sizeof (values));
    return result;
}

template <typename Function>
forcedinline FrameVector replaceLanes (FrameVector x, FrameMask where, FrameVector arguments, Function&& f) noexcept
{
    alignas (32) float values[8], at[8];
    alignas (32) std::int32_t masks[8];
    std::memcpy (values, &x.v, sizeof (values));
    std::memcpy (masks, &where.m, sizeof (masks));
    std::memcpy (at, &arguments.v, sizeof (at));
    for (int i = 0; i < 8; ++i)
        if (masks[i] != 0)
            values[i] = f (at[i]);
    std::memcpy (&x.v, values, sizeof (values));
    return x;
}
#endif

// A per-channel value laid out for a curve taking its lanes: left, right, left, right (and on
// FrameVector, so on for all four sub-samples).
template <typename Vector = StereoPair>
forcedinline Vector perChannel (StereoPair x) noexcept
{
#if ZOLT_HAS_FRAME_VECTOR
    if constexpr (std::is_same_v<Vector, FrameVector>)
        return framevector::perChannel (x);
    else
#endif
#if ZOLT_STEREO_PAIR_SSE2
        return StereoPair (_mm_movelh_ps (x.v, x.v));
#else
        return x;
#endif
}
} // namespace vectormath
