#pragma once

#include "engine/dsp/MathHelpers.h"

// Trapezoidal one-pole with low-pass and high-pass outputs.
struct OnePoleFilter
{
    // Until its owner sets a cut-off it filters at 500 Hz for 48 kHz.
    float coefficient = std::tan (dspPi / 96.0f) / (1.0f + std::tan (dspPi / 96.0f));
    float state = 0.0f;
    float lowpassOut = 0.0f;
    float highpassOut = 0.0f;
    bool enabled = true;

    void setCutoff (float cutoff, float rate) noexcept
    {
        coefficient = warpedOnePoleCoefficient (cutoff, rate);
        enabled = true;
    }

    // Returns the high-pass; the low-pass is in lowpassOut afterwards.
    float processSample (float x) noexcept
    {
        if (! enabled)
        {
            lowpassOut = highpassOut = x;
            return x;
        }

        const auto v = (x - state) * coefficient;
        const auto lp = v + state;
        state = lp + v;
        lowpassOut = lp;
        highpassOut = x - lp;
        return highpassOut;
    }

    void reset() noexcept
    {
        state = lowpassOut = highpassOut = 0.0f;
    }
};
