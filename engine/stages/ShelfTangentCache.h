#pragma once

#include "engine/dsp/SvfFilter.h"

// Shelves at a fixed frequency whose gain follows an amount: SvfFilter::setShelf takes the tangent
// of the frequency every time, although it only changes with the rate. This keeps the tangent and
// forms the rest of the set-up as setShelf does, in the same order (the same bits).
struct ShelfTangentCache
{
    float frequency = -1.0f;
    float rate = -1.0f;
    float inverseRate = -1.0f;
    float value = 0.0f;

    // tan (pi f / rate) for the filter's rate, with f clamped as setShelf clamps it.
    float of (const SvfFilter& filter, float f) noexcept
    {
        if (f != frequency || filter.sampleRate != rate || filter.inverseSampleRate != inverseRate)
        {
            frequency = f;
            rate = filter.sampleRate;
            inverseRate = filter.inverseSampleRate;
            value = std::tan (dspPi * safeClamp (f, 0.01f, 0.49f * rate) * inverseRate);
        }
        return value;
    }
};

// SvfFilter::setShelf with the tangent given and the slope's factor 2^slope passed in (1 for slope
// 0, 2 for slope 1: powers of two that std::pow gives exactly).
inline void setShelfWithTangent (SvfFilter& s, float tangent, float slopeFactor, float gainDb, float offsetDb) noexcept
{
    s.onePoleMode = false;
    s.saturation = -1.0f;
    const auto b = (gainDb - offsetDb) * -0.5f;
    const auto d = levelFromDecibels (b);
    s.highGain = d * d;
    s.lowGain = 1.0f / s.highGain;
    const auto f = slopeFactor;
    s.g = tangent;
    s.damping = std::sqrt ((2.0f - f) / f * (s.lowGain + s.highGain) + 2.0f);
    s.ready = true;
    s.h = 1.0f / (s.damping * s.g + 1.0f + s.g * s.g);
}
