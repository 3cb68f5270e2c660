#pragma once

#include "engine/dsp/MathHelpers.h"

// Direct-form biquad with a tanh guard on its output, an optional one-pole mode and a dry/wet
// result (result = x * dryGain + y * wetGain).
struct Biquad
{
    float inverseSampleRate = 1.0f / 48000.0f;
    float maxFrequency = 20000.0f;
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float wetGain = 0.0f, dryGain = 1.0f;
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
    bool onePoleMode = false;
    bool ready = false;

    void setSampleRate (float fs) noexcept
    {
        const auto inverse = 1.0f / fs;
        if (inverse != inverseSampleRate)
            ready = false;
        inverseSampleRate = inverse;
        maxFrequency = fs * 0.5f >= 20000.0f ? 20000.0f : fs * 0.49f;
        reset();
        onePoleMode = false;
    }

    // First order (order 1) or second order low-pass or high-pass.
    void setFilter (float frequency, float q, int order, bool lowpass) noexcept;
    // x plus (G - 1) times a band-pass; the band widens towards maxFrequency.
    void setPeak (float frequency, float bandwidth, float gainDb) noexcept;
    void setFirstOrderShelf (float frequency, float gainDb, bool lowShelf) noexcept;
    void setNotch (float frequency, float q) noexcept;

    float processSample (float x) noexcept
    {
        if (! ready)
        {
            wetGain = 0.0f;
            dryGain = 1.0f;
            return x;
        }

        float y;
        if (onePoleMode)
        {
            const auto v = (x - y1) * b0;
            y = v + y1;
            y1 = v + y;
        }
        else
        {
            // The guard bounds a runaway filter; the bounded value is what feeds back.
            y = 10.0f * std::tanh ((b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / 10.0f);
            x2 = x1;
            y2 = y1;
            x1 = x;
            y1 = y;
        }
        return x * dryGain + y * wetGain;
    }

    void reset() noexcept
    {
        x1 = x2 = y1 = y2 = 0.0f;
    }

private:
    float clampFrequency (float frequency) const noexcept
    {
        return safeClamp (frequency, 1.0f, maxFrequency);
    }
};
