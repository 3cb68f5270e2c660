#pragma once

#include <cstdint>

#include "engine/vectorised/VectorMath.h"

// Kernels for the shaping curves on all four lanes of a register, written so that their
// constants cost one operand each.
//
// GCC (12, plain SSE2) builds every constant vector whose four lanes are equal from a scalar load
// and a shuffle, even where it could use the constant straight from memory as an operand. In the
// curves that doubles the instructions a constant costs. The kernels here read their constants
// from a table whose address the optimiser cannot see through, so each constant is a memory
// operand of the instruction that uses it. Each lane still does what VectorMath's function of the
// same name does, in the same order, and gives the same bits.
namespace curvekernels
{
using vectormath::both;

// Four copies of one constant, laid out as one register.
struct alignas (16) Splat
{
    float lanes[4];

    constexpr Splat (float x) noexcept : lanes { x, x, x, x } {}

    forcedinline StereoPair get() const noexcept
    {
#if ZOLT_STEREO_PAIR_SSE2
        return StereoPair (_mm_load_ps (lanes));
#else
        return { lanes[0], lanes[1] };
#endif
    }
};

// Four copies of a bit pattern.
struct alignas (16) SplatBits
{
    std::uint32_t lanes[4];

    constexpr SplatBits (std::uint32_t x) noexcept : lanes { x, x, x, x } {}

#if ZOLT_STEREO_PAIR_SSE2
    forcedinline __m128i get() const noexcept { return _mm_load_si128 (reinterpret_cast<const __m128i*> (lanes)); }
#endif
};

// The table as a reference the optimiser knows nothing about: its values are read, not folded.
template <typename Table>
forcedinline const Table& opaque (const Table& table) noexcept
{
    const auto* address = &table;
#if defined(__GNUC__) || defined(__clang__)
    __asm__ ("" : "+r"(address));
#endif
    return *address;
}

struct TanhConstants
{
    Splat high { 7.90531110763549805f }, low { -7.90531110763549805f };
    Splat n0 { 4.89352455891786e-03f }, n1 { 6.37261928875436e-04f }, n2 { 1.48572235717979e-05f },
        n3 { 5.12229709037114e-08f }, n4 { -8.60467152213735e-11f }, n5 { 2.00018790482477e-13f },
        n6 { -2.76076847742355e-16f };
    Splat d0 { 4.89352518554385e-03f }, d1 { 2.26843463243900e-03f }, d2 { 1.18534705686654e-04f },
        d3 { 1.19825839466702e-06f };
};

inline constexpr TanhConstants tanhConstants {};

// vectormath::tanhRational, bit for bit.
forcedinline StereoPair tanhRational (StereoPair x, const TanhConstants& k = opaque (tanhConstants)) noexcept
{
    x = stereo::min (k.high.get(), stereo::max (k.low.get(), x));
    const auto y = x * x;
    const auto y2 = y * y;
    const auto y4 = y2 * y2;
    const auto e0 = k.n0.get() + k.n1.get() * y;
    const auto e1 = k.n2.get() + k.n3.get() * y;
    const auto e2 = k.n4.get() + k.n5.get() * y;
    const auto numerator = (e0 + e1 * y2) + y4 * (e2 + k.n6.get() * y2);
    const auto denominator = (k.d0.get() + k.d1.get() * y) + y2 * (k.d2.get() + k.d3.get() * y);
    return x * numerator / denominator;
}

// stereo::polynomialClip, bit for bit.
template <int power>
struct ClipConstants
{
    Splat one { 1.0f }, divisor { (float) power }, top { (float) (power - 1) / (float) power }, sign { -0.0f };
};

template <int power>
inline constexpr ClipConstants<power> clipConstants {};

template <int power>
forcedinline StereoPair polynomialClip (StereoPair x, const ClipConstants<power>& k = opaque (clipConstants<power>)) noexcept
{
    static_assert (power >= 2, "the clip needs a power of at least 2");
#if ZOLT_STEREO_PAIR_SSE2
    const StereoPair a (_mm_andnot_ps (k.sign.get().v, x.v));
#else
    const auto a = stereo::abs (x);
#endif
    auto pw = a;
    for (int i = 1; i < power; ++i)
        pw = pw * a;
    const auto inside = a - pw / k.divisor.get();
    const auto magnitude = stereo::select (stereo::operator< (a, k.one.get()), inside, k.top.get());
    // The negation where x < 0 (not where its sign bit is set: -0 keeps +0, as the plain form does).
#if ZOLT_STEREO_PAIR_SSE2
    return StereoPair (_mm_xor_ps (magnitude.v, _mm_and_ps (_mm_cmplt_ps (x.v, _mm_setzero_ps()), k.sign.get().v)));
#else
    return stereo::select (stereo::operator< (x, StereoPair()), -magnitude, magnitude);
#endif
}

#if ZOLT_HAS_FRAME_VECTOR
// On FrameVector the constants cost nothing extra (a broadcast from memory is an operand), so the
// kernels are VectorMath's, which do the same operations in the same order.
forcedinline FrameVector tanhRational (FrameVector x) noexcept { return vectormath::tanhRational (x); }

template <int power>
forcedinline FrameVector polynomialClip (FrameVector x) noexcept { return stereo::polynomialClip<power> (x); }
#endif

// The natural logarithm of positive finite values, in the classic form: the exponent times
// ln 2 (in two parts) plus a polynomial in the mantissa, taken within [sqrt (1/2), sqrt (2)).
// Within 5.1e-7 of the exact function for 1 <= x <= 1e6, about what rounding the result to a
// float allows there (the library's logf: 4.8e-7), and relatively as close below 1; log (1) is
// +0 exactly. No branch and no call: about a third of the instructions of two library calls.
struct LogConstants
{
    SplatBits mantissa { 0x007fffffu }, bias { 127u };
    Splat one { 1.0f }, half { 0.5f }, rootTwo { 1.41421356237f };
    Splat p0 { 7.0376836292e-2f }, p1 { -1.1514610310e-1f }, p2 { 1.1676998740e-1f }, p3 { -1.2420140846e-1f },
        p4 { 1.4249322787e-1f }, p5 { -1.6668057665e-1f }, p6 { 2.0000714765e-1f }, p7 { -2.4999993993e-1f },
        p8 { 3.3333331174e-1f };
    Splat lnTwoLow { -2.12194440e-4f }, lnTwoHigh { 0.693359375f };
};

inline constexpr LogConstants logConstants {};

#if ZOLT_STEREO_PAIR_SSE2
forcedinline StereoPair logOfPositive (StereoPair x, const LogConstants& k = opaque (logConstants)) noexcept
{
    const auto bits = _mm_castps_si128 (x.v);
    // The mantissa as a value in [1, 2), and the exponent; above sqrt (2) the mantissa is halved
    // (exactly) and the exponent counts one more.
    auto m = StereoPair (_mm_or_ps (_mm_and_ps (x.v, _mm_castsi128_ps (k.mantissa.get())), k.one.get().v));
    auto exponent = _mm_sub_epi32 (_mm_srli_epi32 (bits, 23), k.bias.get());
    const auto high = stereo::operator> (m, k.rootTwo.get());
    m = stereo::select (high, m * k.half.get(), m);
    exponent = _mm_sub_epi32 (exponent, _mm_castps_si128 (high.m));
    const auto e = StereoPair (_mm_cvtepi32_ps (exponent));

    const auto f = m - k.one.get();
    const auto z = f * f;
    // The polynomial in pairs of terms (Estrin), not one chain (Horner): the logarithm sits on
    // the signal's path, and the chain would make it about twice as long.
    const auto z2 = z * z;
    const auto q0 = k.p8.get() + k.p7.get() * f, q1 = k.p6.get() + k.p5.get() * f;
    const auto q2 = k.p4.get() + k.p3.get() * f, q3 = k.p2.get() + k.p1.get() * f;
    const auto p = ((q0 + q1 * z) + (q2 + q3 * z) * z2) + k.p0.get() * (z2 * z2);
    auto y = p * f * z;
    y = y + e * k.lnTwoLow.get();
    y = y - z * k.half.get();
    return f + y + e * k.lnTwoHigh.get();
}
#else
forcedinline StereoPair logOfPositive (StereoPair x) noexcept { return { std::log (x.l), std::log (x.r) }; }
#endif

// The waveshaper's knee read: the scale from |u| to a table position, the position past which
// the last entry holds, and the sign bit.
struct KneeConstants
{
    Splat scale { 999.0f / 7.5f }, end { 1000.0f }, sign { -0.0f };
};

inline constexpr KneeConstants kneeConstants {};
} // namespace curvekernels
