#pragma once

#include <cmath>
#include <memory>

#include <juce_core/juce_core.h>

#include "engine/dsp/SetUpMath.h"

// Small numeric helpers shared by the filters and the stages. Single precision throughout.
// Single-precision pi, as every set-up formula uses it.
constexpr float dspPi = 3.1415927f;

// Clamp that also catches NaN: a NaN lands on the lower bound instead of slipping through the
// comparisons (std::clamp and jlimit let it pass, and a NaN turned into an index is undefined).
inline float safeClamp (float x, float low, float high) noexcept
{
    if (! (x >= low))
        return low;
    if (! (x <= high))
        return high;
    return x;
}

// Index into a table of `size` entries from a float position; NaN and out-of-range positions
// land on the ends.
inline int safeIndex (float position, int size) noexcept
{
    return (int) safeClamp (position, 0.0f, (float) (size - 1));
}

inline float midiNoteToHz (float note) noexcept
{
    return 8.1758f * setupmath::exp2 (note / 12.0f);
}

// Pre-warped coefficient of a trapezoidal one-pole. The 1.50845-radian limit keeps tan finite
// (the cut-off tops out at 0.48015 of the rate).
inline float warpedOnePoleCoefficient (float frequency, float rate) noexcept
{
    const auto f = frequency > 0.01f ? frequency : 0.01f;
    const auto w = safeClamp (f * dspPi / rate, 0.0f, 1.50845f);
    return setupmath::tangentOverOnePlusTangent (w);
}

// Cheap stand-in for 1 - e^(-2 pi x), x being cut-off over rate.
inline float onePoleCoefficient (float x) noexcept
{
    if (x > 0.548f)
        return 1.0f;
    return ((x * x - x) * 18.0f + 2.0f * dspPi) * x;
}

inline float smoothingCoefficient (float samples) noexcept
{
    const auto n = samples > 0.02f ? samples : 0.02f;
    return 1.0f - std::pow (2.0f, -1.0f / n);
}

// A phase folded into -0.5 .. 0.5; halves round away from zero.
inline float wrapPhase (float x) noexcept
{
    return x - std::round (x);
}

inline float tanhBlend (float x, bool useTanh) noexcept
{
    const auto a = useTanh ? std::tanh (2.0f * x) : 2.0f * x / (std::abs (2.0f * x) + 1.0f);
    const auto h = 0.5f * x;
    return 0.5f * (a + std::tanh (h * h * h));
}

inline float softClip (float x) noexcept
{
    return x / (std::abs (x) + 1.0f);
}

inline void softClipInPlace (float& x) noexcept
{
    x = softClip (x);
}

inline void softClip (float& left, float& right) noexcept
{
    left = softClip (left);
    right = softClip (right);
}

// Polynomial saturation that meets its ceiling (P - 1) / P with zero slope at |x| = 1.
inline float polynomialClip (float x, float power) noexcept
{
    const auto p = power > 2.0f ? power : 2.0f;
    const auto sign = x < 0.0f ? -1.0f : 1.0f;
    const auto a = std::abs (x);
    if (a < 1.0f)
        return sign * (a - std::pow (a, p) / p);
    return sign * (p - 1.0f) / p;
}

inline void polynomialClip (float& left, float& right, float power) noexcept
{
    left = polynomialClip (left, power);
    right = polynomialClip (right, power);
}

// Gives the buffer a fresh, uninitialised array of n floats. Message/prepare thread only.
inline void allocateFloatBuffer (std::unique_ptr<float[]>& buffer, int n)
{
    buffer.reset();
    buffer.reset (new float[(size_t) juce::jmax (0, n)]);
}

inline void allocateFloatBuffer (juce::HeapBlock<float>& buffer, int n)
{
    buffer.free();
    buffer.malloc ((size_t) juce::jmax (0, n));
}

// 10^(dB/20), with -100 dB and below (and NaN) as silence.
inline float levelFromDecibels (float dB) noexcept
{
    return dB > -100.0f ? setupmath::pow10 (dB * 0.05f) : 0.0f;
}
