#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include <juce_core/juce_core.h>

// Replacements for the library's tanh, sin and asin in the stages' inner loops, where they run up
// to eight times per stereo sample. Each stays within 1e-6 of the library function over the range
// the stages use (checked by the stage tests). Rounding uses the 1.5 * 2^23 trick instead of
// floor, which without SSE4.1 is a library call; the *Lanes forms have no branches, so that a
// loop over a frame of values vectorises.
namespace fastmath
{
forcedinline float bitsToFloat (std::int32_t bits) noexcept
{
    float f;
    std::memcpy (&f, &bits, sizeof (f));
    return f;
}

forcedinline std::int32_t floatToBits (float f) noexcept
{
    std::int32_t bits;
    std::memcpy (&bits, &f, sizeof (bits));
    return bits;
}

// a when the condition holds, else b, by masking bits: a plain ?: here gets turned back into a
// branch (the compiler sinks each side into it), and a branch stops the loop from vectorising.
forcedinline float select (bool condition, float a, float b) noexcept
{
    const std::int32_t mask = -(std::int32_t) condition;
    return bitsToFloat ((floatToBits (a) & mask) | (floatToBits (b) & ~mask));
}

constexpr float roundingMagic = 12582912.0f; // 1.5 * 2^23: adding it rounds to a whole number

// e^x for 0 <= x <= 88, within 2 ulp: 2^n from the exponent bits times a polynomial on the
// remainder (Cody-Waite split of ln 2).
forcedinline float expOfNonNegative (float x) noexcept
{
    const float fn = (float) (std::int32_t) (x * 1.44269504088896341f + 0.5f);
    const float r = (x - fn * 0.693359375f) + fn * 2.12194440e-4f;
    const float r2 = r * r;
    float p = 1.9875691500e-4f;
    p = p * r + 1.3981999507e-3f;
    p = p * r + 8.3334519073e-3f;
    p = p * r + 4.1665795894e-2f;
    p = p * r + 1.6666665459e-1f;
    p = p * r + 5.0000001201e-1f;
    p = p * r2 + r + 1.0f;
    return p * bitsToFloat (((std::int32_t) fn + 127) << 23);
}

// tanh near 0: an odd polynomial, relatively exact where the value is small (|x| < 0.625).
forcedinline float tanhNearZero (float x) noexcept
{
    const float z = x * x;
    float p = -5.70498872745e-3f;
    p = p * z + 2.06390887954e-2f;
    p = p * z - 5.37397155531e-2f;
    p = p * z + 1.33314422036e-1f;
    p = p * z - 3.33332819422e-1f;
    return p * z * x + x;
}

// tanh further out: 1 - 2 / (e^2|x| + 1), with the sign of x. Beyond |x| = 10 it is 1 in floats.
forcedinline float tanhAwayFromZero (float x) noexcept
{
    const float a = std::fabs (x);
    const float e = expOfNonNegative (2.0f * select (a < 10.0f, a, 10.0f));
    const float magnitude = 1.0f - 2.0f / (e + 1.0f);
    return select (x < 0.0f, -magnitude, magnitude);
}

// For scalar code: most values in the filters' guards are small, and the branches predict well.
// Below 1/16 the series to x^7 is enough (the next term is under 1e-11 of the value).
forcedinline float tanh (float x) noexcept
{
    const float a = std::fabs (x);
    if (a < 0.0625f)
    {
        const float z = x * x;
        return x + x * z * (-0.333333333f + z * (0.133333333f - z * 0.053968254f));
    }
    return a < 0.625f ? tanhNearZero (x) : tanhAwayFromZero (x);
}

// For loops over many values: both halves computed, one chosen.
forcedinline float tanhLanes (float x) noexcept
{
    const float small = tanhNearZero (x);
    const float large = tanhAwayFromZero (x);
    return select (std::fabs (x) < 0.625f, small, large);
}

// sin for |x| up to 1e4 (beyond that the reduction loses precision; callers fall back to the
// library there): reduction by pi in four parts, then the series to x^11 on -pi/2 ... pi/2.
forcedinline float sinLanes (float x) noexcept
{
    const float shifted = x * 0.318309886183790671f + roundingMagic;
    const bool odd = (floatToBits (shifted) & 1) != 0;
    const float n = shifted - roundingMagic;
    float r = x - n * 3.140625f;
    r -= n * 9.67502593994140625e-4f;
    r -= n * 1.50995799097e-7f;
    r -= n * 1.24467010845e-14f;
    const float z = r * r;
    float p = -2.5052108385e-8f;
    p = p * z + 2.7557319224e-6f;
    p = p * z - 1.9841269841e-4f;
    p = p * z + 8.3333333333e-3f;
    p = p * z - 1.6666666667e-1f;
    const float s = p * z * r + r;
    return select (odd, -s, s);
}

constexpr float sinReductionLimit = 1.0e4f;

// asin on -1 ... 1 (arguments outside are clamped).
forcedinline float asinLanes (float x) noexcept
{
    float a = std::fabs (x);
    a = select (a > 1.0f, 1.0f, a);
    const bool upper = a > 0.5f;
    const float z = select (upper, 0.5f * (1.0f - a), a * a);
    const float t = select (upper, std::sqrt (z), a);
    float p = 4.2163199048e-2f;
    p = p * z + 2.4181311049e-2f;
    p = p * z + 4.5470025998e-2f;
    p = p * z + 7.4953002686e-2f;
    p = p * z + 1.6666752422e-1f;
    const float poly = p * z * t + t;
    const float result = select (upper, 1.5707963267948966f - 2.0f * poly, poly);
    return select (x < 0.0f, -result, result);
}

// polynomialClip with a whole-number power, without pow.
template <int power>
forcedinline float polynomialClip (float x) noexcept
{
    static_assert (power >= 2, "the clip needs a power of at least 2");
    const float a = std::fabs (x);
    float pw = a;
    for (int i = 1; i < power; ++i)
        pw *= a;
    const float inside = a - pw / (float) power;
    const float magnitude = select (a < 1.0f, inside, (float) (power - 1) / (float) power);
    return select (x < 0.0f, -magnitude, magnitude);
}
} // namespace fastmath
