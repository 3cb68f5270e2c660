#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__GNUC__)
 #define ZOLT_SET_UP_INLINE inline __attribute__ ((always_inline))
#else
 #define ZOLT_SET_UP_INLINE inline
#endif

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
 #include <emmintrin.h>
 #define ZOLT_SET_UP_MATH_SSE2 1
#else
 #define ZOLT_SET_UP_MATH_SSE2 0
#endif

// The powers and tangents of the filter and level set-ups, which the control tick reruns about
// twelve thousand times a second while anything modulates them. Each is worked out in double
// precision (relative error below 1e-13) and rounded once to float, so the result is the float
// nearest the exact value in all but the rarest cases: within one rounding of the library's own
// float functions, which are themselves only within about one rounding of the exact value.
// Inputs outside the ranges the set-ups use go to the library.
namespace setupmath
{
namespace detail
{
    // 2^(j / 32), j = 0 ... 31, each the double nearest the exact value.
    alignas (16) constexpr double exp2Steps[32] = {
        0x1p+0, 0x1.059b0d3158574p+0, 0x1.0b5586cf9890fp+0, 0x1.11301d0125b51p+0,
        0x1.172b83c7d517bp+0, 0x1.1d4873168b9aap+0, 0x1.2387a6e756238p+0, 0x1.29e9df51fdee1p+0,
        0x1.306fe0a31b715p+0, 0x1.371a7373aa9cbp+0, 0x1.3dea64c123422p+0, 0x1.44e086061892dp+0,
        0x1.4bfdad5362a27p+0, 0x1.5342b569d4f82p+0, 0x1.5ab07dd485429p+0, 0x1.6247eb03a5585p+0,
        0x1.6a09e667f3bcdp+0, 0x1.71f75e8ec5f74p+0, 0x1.7a11473eb0187p+0, 0x1.82589994cce13p+0,
        0x1.8ace5422aa0dbp+0, 0x1.93737b0cdc5e5p+0, 0x1.9c49182a3f09p+0,  0x1.a5503b23e255dp+0,
        0x1.ae89f995ad3adp+0, 0x1.b7f76f2fb5e47p+0, 0x1.c199bdd85529cp+0, 0x1.cb720dcef9069p+0,
        0x1.d5818dcfba487p+0, 0x1.dfc97337b9b5fp+0, 0x1.ea4afa2a490dap+0, 0x1.f50765b6e454p+0,
    };

    // 2^x for |x| < 1000: x = k / 32 + r with |r| <= 1 / 64, 2^(k / 32) from the table and the
    // exponent, 2^r from its series (ln 2^n / n!, to the fifth power: 2e-15 relative).
    ZOLT_SET_UP_INLINE double exp2Wide (double x) noexcept
    {
        constexpr double shift = 0x1.8p52; // adding it rounds 32 x to a whole number, held in the low bits
        const auto shifted = x * 32.0 + shift;
        std::int64_t bits;
        std::memcpy (&bits, &shifted, sizeof (bits));
        const auto k = shifted - shift;
        const auto r = x - k * 0.03125; // exact
        auto scaleBits = (std::int64_t) ((std::uint64_t) (bits >> 5) << 52);
        std::int64_t stepBits;
        std::memcpy (&stepBits, &exp2Steps[bits & 31], sizeof (stepBits));
        stepBits += scaleBits;
        double step;
        std::memcpy (&step, &stepBits, sizeof (step));
        // In pairs of terms (Estrin's scheme): the set-ups chain these functions, so the
        // polynomial's latency counts more than its operation count.
        const auto r2 = r * r;
        const auto low = 0x1.62e42fefa39efp-1 + r * 0x1.ebfbdff82c58fp-3;
        const auto high = 0x1.c6b08d704a0cp-5 + r * 0x1.3b2ab6fba4e77p-7;
        const auto p = r * (low + r2 * (high + r2 * 0x1.5d87fe78a6731p-10));
        return step + step * p;
    }

    // ln x for a positive, finite, normal x: x = 2^e m with sqrt (1/2) <= m < sqrt (2), and
    // ln m = 2 atanh (s), s = (m - 1) / (m + 1), |s| < 0.172, from its series to s^17 (1e-15).
    inline double logWide (double x) noexcept
    {
        constexpr std::int64_t rootHalfBits = 0x3fe6a09e667f3bcd;
        std::int64_t bits;
        std::memcpy (&bits, &x, sizeof (bits));
        const auto e = (bits - rootHalfBits) >> 52;
        const auto mantissaBits = bits - (std::int64_t) ((std::uint64_t) e << 52);
        double m;
        std::memcpy (&m, &mantissaBits, sizeof (m));
        const auto s = (m - 1.0) / (m + 1.0);
        const auto z = s * s;
        const auto z2 = z * z;
        const auto z4 = z2 * z2;
        const auto first = (2.0 + z * (2.0 / 3.0)) + z2 * (2.0 / 5.0 + z * (2.0 / 7.0));
        const auto second = (2.0 / 9.0 + z * (2.0 / 11.0)) + z2 * (2.0 / 13.0 + z * (2.0 / 15.0));
        const auto p = first + z4 * (second + z4 * (2.0 / 17.0));
        return (double) e * 0x1.62e42fefa39efp-1 + s * p;
    }

    inline bool isPositiveNormal (float x) noexcept
    {
        return x >= 1.17549435e-38f && x <= 3.40282347e38f;
    }

    // sin (w) / w and cos (w) as polynomials in w^2, fitted on |w| <= 1.54 (a cut-off at 0.49 of
    // the rate): sin within 5e-16 relative, cos within 2e-15.
    struct SineCosine
    {
        double sine, cosine;
    };

    ZOLT_SET_UP_INLINE SineCosine sineCosine (double w) noexcept
    {
        const auto z = w * w;
#if ZOLT_SET_UP_MATH_SSE2
        // Both series side by side: sine in the low lane, cosine in the high one.
        // In pairs of terms (Estrin's scheme), for a short chain of dependent operations.
        const auto zz = _mm_set1_pd (z);
        const auto z2 = _mm_mul_pd (zz, zz);
        const auto z4 = _mm_mul_pd (z2, z2);
        const auto term = [zz] (__m128d constant, __m128d linear) { return _mm_add_pd (constant, _mm_mul_pd (linear, zz)); };
        const auto q0 = term (_mm_set_pd (0x1.ffffffffffff3p-1, 0x1.fffffffffffffp-1), _mm_set_pd (-0x1.ffffffffffaap-2, -0x1.55555555554b3p-3));
        const auto q1 = term (_mm_set_pd (0x1.555555553d879p-5, 0x1.111111110b728p-7), _mm_set_pd (-0x1.6c16c1620bbc5p-10, -0x1.a01a019b5c38dp-13));
        const auto q2 = term (_mm_set_pd (0x1.a019fd764c09bp-16, 0x1.71de385e50fa8p-19), _mm_set_pd (-0x1.27e40b626fc67p-22, -0x1.ae6373e180dd8p-26));
        const auto q3 = term (_mm_set_pd (0x1.1eb19032d8e47p-29, 0x1.60ebc4859207fp-33), _mm_set_pd (-0x1.83edbdcf6064cp-37, -0x1.9fba3e201249fp-41));
        const auto lower = _mm_add_pd (q0, _mm_mul_pd (q1, z2));
        const auto upper = _mm_add_pd (q2, _mm_mul_pd (q3, z2));
        const auto p = _mm_add_pd (lower, _mm_mul_pd (upper, z4));
        return { w * _mm_cvtsd_f64 (p), _mm_cvtsd_f64 (_mm_unpackhi_pd (p, p)) };
#else
        const auto z2 = z * z;
        const auto z4 = z2 * z2;
        const auto s = ((0x1.fffffffffffffp-1 + z * -0x1.55555555554b3p-3) + z2 * (0x1.111111110b728p-7 + z * -0x1.a01a019b5c38dp-13))
                     + z4 * ((0x1.71de385e50fa8p-19 + z * -0x1.ae6373e180dd8p-26) + z2 * (0x1.60ebc4859207fp-33 + z * -0x1.9fba3e201249fp-41));
        const auto c = ((0x1.ffffffffffff3p-1 + z * -0x1.ffffffffffaap-2) + z2 * (0x1.555555553d879p-5 + z * -0x1.6c16c1620bbc5p-10))
                     + z4 * ((0x1.a019fd764c09bp-16 + z * -0x1.27e40b626fc67p-22) + z2 * (0x1.1eb19032d8e47p-29 + z * -0x1.83edbdcf6064cp-37));
        return { w * s, c };
#endif
    }

    constexpr float tangentRange = 1.54f;
} // namespace detail

// 2^x.
ZOLT_SET_UP_INLINE float exp2 (float x) noexcept
{
    if (! (std::abs (x) < 126.0f))
        return std::pow (2.0f, x);
    return (float) detail::exp2Wide ((double) x);
}

// 10^x.
ZOLT_SET_UP_INLINE float pow10 (float x) noexcept
{
    if (! (std::abs (x) < 37.0f))
        return std::pow (10.0f, x);
    return (float) detail::exp2Wide ((double) x * 0x1.a934f0979a371p+1); // log2 (10)
}

// e^x.
inline float exp (float x) noexcept
{
    if (! (std::abs (x) < 87.0f))
        return std::exp (x);
    return (float) detail::exp2Wide ((double) x * 0x1.71547652b82fep+0); // log2 (e)
}

// ln x, log2 x and log10 x (beyond positive normal numbers, the library's).
inline float log (float x) noexcept
{
    return detail::isPositiveNormal (x) ? (float) detail::logWide ((double) x) : std::log (x);
}

inline float log2 (float x) noexcept
{
    return detail::isPositiveNormal (x) ? (float) (detail::logWide ((double) x) * 0x1.71547652b82fep+0) : std::log2 (x);
}

inline float log10 (float x) noexcept
{
    return detail::isPositiveNormal (x) ? (float) (detail::logWide ((double) x) * 0x1.bcb7b1526e50ep-2) : std::log10 (x);
}

// tan (w), |w| up to 1.54 (beyond, the library's).
inline float tan (float w) noexcept
{
    if (! (std::abs (w) <= detail::tangentRange))
        return std::tan (w);
    const auto sc = detail::sineCosine ((double) w);
    return (float) (sc.sine / sc.cosine);
}

// tan (w) / (1 + tan (w)) as sin (w) / (sin (w) + cos (w)): one division, and no rounding of the
// tangent in between. 0 <= w <= 1.54.
ZOLT_SET_UP_INLINE float tangentOverOnePlusTangent (float w) noexcept
{
    if (! (w >= 0.0f && w <= detail::tangentRange))
    {
        const auto t = std::tan (w);
        return t / (1.0f + t);
    }
    const auto sc = detail::sineCosine ((double) w);
    return (float) (sc.sine / (sc.sine + sc.cosine));
}
} // namespace setupmath
