#pragma once

#include "engine/dsp/MathHelpers.h"

// One step of the trapezoidal one-pole for any value type (a sample, or a left/right pair stepped
// side by side): returns the high-pass and leaves both outputs in lowpass and highpass.
template <typename Value>
forcedinline Value stepOnePole (Value x, Value coefficient, bool enabled, Value& state, Value& lowpass,
                                Value& highpass) noexcept
{
    if (! enabled)
    {
        lowpass = highpass = x;
        return x;
    }

    const auto v = (x - state) * coefficient;
    const auto lp = v + state;
    state = lp + v;
    lowpass = lp;
    highpass = x - lp;
    return highpass;
}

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
        return stepOnePole (x, coefficient, enabled, state, lowpassOut, highpassOut);
    }

    void reset() noexcept
    {
        state = lowpassOut = highpassOut = 0.0f;
    }
};
