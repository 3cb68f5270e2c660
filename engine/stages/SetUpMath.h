#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/dsp/SvfFilter.h"

// The transcendental functions of the drive and tone set-ups, which the control tick reruns about
// twelve thousand times a second while the amounts are modulated. Each is evaluated in double
// precision by a short series whose truncation error lies below 1e-10 of the value, then rounded
// to float once: the result is the correctly rounded float or, for an exact value within 1e-10
// of a rounding midpoint, its neighbour, so within one unit in the last place of the exact
// function, as std::tan and std::pow are. Arguments outside the ranges the series cover go to the
// library.
namespace setupmath
{
// 2^x for |x| < 1000 (no checks: callers keep to it).
inline double exp2Double (double x) noexcept
{
    // x = k + r with k the nearest whole number, |r| <= 1/2.
    const auto shifted = x + 0.5;
    auto k = (std::int64_t) shifted;
    if ((double) k > shifted)
        --k;
    const auto y = (x - (double) k) * 0.693147180559945309; // |y| <= ln 2 / 2
    // e^y by its series to y^9: the rest is about 1e-11 of the value.
    auto p = 1.0 / 362880.0;
    p = p * y + 1.0 / 40320.0;
    p = p * y + 1.0 / 5040.0;
    p = p * y + 1.0 / 720.0;
    p = p * y + 1.0 / 120.0;
    p = p * y + 1.0 / 24.0;
    p = p * y + 1.0 / 6.0;
    p = p * y + 0.5;
    p = p * y + 1.0;
    p = p * y + 1.0;
    const auto bits = (std::uint64_t) (k + 1023) << 52;
    double scale;
    std::memcpy (&scale, &bits, sizeof (scale));
    return p * scale;
}

// std::pow (2.0f, x).
inline float exp2 (float x) noexcept
{
    if (! (x > -120.0f && x < 120.0f))
        return std::pow (2.0f, x);
    return (float) exp2Double ((double) x);
}

// std::pow (10.0f, x).
inline float exp10 (float x) noexcept
{
    if (! (x > -36.0f && x < 36.0f))
        return std::pow (10.0f, x);
    return (float) exp2Double ((double) x * 3.32192809488736235);
}

// std::log10 (x) for x in [1e-30, 1e30]: x = m 2^e with m in [sqrt(1/2), sqrt(2)), and
// ln m = 2 atanh (u) = 2 (u + u^3/3 + ...) with u = (m - 1) / (m + 1), |u| <= 0.1716.
inline float log10 (float x) noexcept
{
    if (! (x >= 1.0e-30f && x <= 1.0e30f))
        return std::log10 (x);

    const auto xd = (double) x;
    std::uint64_t bits;
    std::memcpy (&bits, &xd, sizeof (bits));
    auto e = (int) ((bits >> 52) & 0x7ff) - 1023;
    bits = (bits & ((std::uint64_t (1) << 52) - 1)) | (std::uint64_t (1023) << 52);
    double m;
    std::memcpy (&m, &bits, sizeof (m));
    if (m > 1.41421356237309505)
    {
        m *= 0.5;
        ++e;
    }
    const auto u = (m - 1.0) / (m + 1.0);
    const auto z = u * u;
    // To u^15: the rest is below 1e-12 of the value.
    auto p = 1.0 / 15.0;
    p = p * z + 1.0 / 13.0;
    p = p * z + 1.0 / 11.0;
    p = p * z + 1.0 / 9.0;
    p = p * z + 1.0 / 7.0;
    p = p * z + 1.0 / 5.0;
    p = p * z + 1.0 / 3.0;
    p = p * z + 1.0;
    const auto lnM = 2.0 * u * p;
    return (float) (((double) e * 0.693147180559945309 + lnM) * 0.434294481903251828);
}

// std::tan (w) for w in [0, pi/2): sin and cos by their series on [0, pi/4], and on the upper half
// tan (w) = cos (r) / sin (r) with r = pi/2 - w.
inline float tan (float w) noexcept
{
    if (! (w >= 0.0f && w < 1.5625f))
        return std::tan (w);

    auto x = (double) w;
    const auto upper = x > 0.785398163397448310;
    if (upper)
        x = 1.57079632679489662 - x;
    const auto z = x * x;
    // Up to x^11 for sin and x^12 for cos: the rest is below 1e-11 of either at pi/4.
    auto s = -1.0 / 39916800.0;
    s = s * z + 1.0 / 362880.0;
    s = s * z - 1.0 / 5040.0;
    s = s * z + 1.0 / 120.0;
    s = s * z - 1.0 / 6.0;
    s = s * z * x + x;
    auto c = 1.0 / 479001600.0;
    c = c * z - 1.0 / 3628800.0;
    c = c * z + 1.0 / 40320.0;
    c = c * z - 1.0 / 720.0;
    c = c * z + 1.0 / 24.0;
    c = c * z - 0.5;
    c = c * z + 1.0;
    return (float) (upper ? c / s : s / c);
}

// midiNoteToHz, levelFromDecibels and warpedOnePoleCoefficient (MathHelpers.h) with the functions
// above: the same float steps around them.
inline float midiNoteToHz (float note) noexcept
{
    return 8.1758f * exp2 (note / 12.0f);
}

inline float levelFromDecibels (float dB) noexcept
{
    return dB > -100.0f ? exp10 (dB * 0.05f) : 0.0f;
}

inline float warpedOnePoleCoefficient (float frequency, float rate) noexcept
{
    const auto f = frequency > 0.01f ? frequency : 0.01f;
    const auto w = safeClamp (f * dspPi / rate, 0.0f, 1.50845f);
    const auto t = tan (w);
    return t / (1.0f + t);
}

// SvfFilter::setOnePole and setResonant with the functions above.
inline void setOnePole (SvfFilter& s, float frequency, float saturationThreshold) noexcept
{
    s.onePoleMode = true;
    s.saturation = saturationThreshold;
    s.g = warpedOnePoleCoefficient (frequency, s.sampleRate);
    s.ready = true;
}

inline void setResonant (SvfFilter& s, float frequency, float resonance, float saturationThreshold) noexcept
{
    s.onePoleMode = false;
    s.saturation = saturationThreshold;
    s.g = tan (dspPi * safeClamp (frequency, 0.01f, 0.49f * s.sampleRate) * s.inverseSampleRate);
    s.highGain = s.lowGain = 0.0f;
    s.damping = 2.0f * (1.0f - safeClamp (resonance, 0.0f, 0.96875f));
    s.h = 1.0f / (s.damping * s.g + 1.0f + s.g * s.g);
    s.ready = true;
}
} // namespace setupmath
