#pragma once

#include <juce_core/juce_core.h>

// Fifth-order elliptic-type low-pass made of two all-pass branches, for the four-times
// oversampled distortion. Its pass-band gain is 2; the distortion stage accounts for it.
// Written once for any value type: a sample, or a left/right pair stepped side by side.
template <typename Value>
struct OversamplingFilterOf
{
    Value x1 {}, x2 {};
    Value p1 {}, p2 {};
    Value q1 {}, q2 {};
    Value r1 {};

    // Filters four consecutive samples in place.
    void processFrame (Value* frame) noexcept
    {
        for (int n = 0; n < 4; ++n)
            frame[n] = processSample (frame[n]);
    }

    forcedinline constexpr Value processSample (Value x) noexcept
    {
        const auto p = 0.7527685f * (x - p2) + 1.2981294f * (p1 - x1) + x2;
        const auto r = 0.44297165f * (r1 - p) + p1;
        const auto q = 0.36786968f * (x - q2) + 1.013067f * (q1 - x1) + x2;
        x2 = x1;
        x1 = x;
        p2 = p1;
        p1 = p;
        q2 = q1;
        q1 = q;
        r1 = r;
        return r + q;
    }

    void reset() noexcept
    {
        x1 = x2 = p1 = p2 = q1 = q2 = r1 = Value {};
    }
};

using OversamplingFilter = OversamplingFilterOf<float>;
