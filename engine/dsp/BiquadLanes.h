#pragma once

#include "engine/dsp/FilterPairs.h"
#include "engine/dsp/LaneMath.h"

// Two second-order biquad pairs side by side in one register, the first in the low lanes and the
// second in the high ones, for a chain where the second filters what the first gave a step
// earlier: one step of the four lanes does a step of each. Every lane does BiquadPair's arithmetic
// in the same order (lanes::tanh gives stereo::tanh's bits), so the outputs keep their bits.
struct BiquadLanes
{
    StereoPair b0, b1, b2, a1, a2, wet, dry;
    StereoPair x1, x2, y1, y2;

    // Both must be ready and second-order, which is what the lanes do.
    static bool suits (const BiquadPair& f) noexcept { return f.design.ready && ! f.design.onePoleMode; }

    static forcedinline StereoPair pack (StereoPair low, StereoPair high) noexcept
    {
#if ZOLT_STEREO_PAIR_SSE2
        return StereoPair (_mm_movelh_ps (low.v, high.v));
#else
        juce::ignoreUnused (high);
        return low;
#endif
    }

    static forcedinline StereoPair highHalf (StereoPair x) noexcept
    {
#if ZOLT_STEREO_PAIR_SSE2
        return StereoPair (_mm_movehl_ps (x.v, x.v));
#else
        return x;
#endif
    }

    forcedinline BiquadLanes (const BiquadPair& low, const BiquadPair& high) noexcept
        : b0 (pack (low.b0, high.b0)), b1 (pack (low.b1, high.b1)), b2 (pack (low.b2, high.b2)),
          a1 (pack (low.a1, high.a1)), a2 (pack (low.a2, high.a2)), wet (pack (low.wet, high.wet)),
          dry (pack (low.dry, high.dry)), x1 (pack (low.x1, high.x1)), x2 (pack (low.x2, high.x2)),
          y1 (pack (low.y1, high.y1)), y2 (pack (low.y2, high.y2))
    {
    }

    forcedinline void storeStates (BiquadPair& low, BiquadPair& high) const noexcept
    {
        low.x1 = x1;
        low.x2 = x2;
        low.y1 = y1;
        low.y2 = y2;
        high.x1 = highHalf (x1);
        high.x2 = highHalf (x2);
        high.y1 = highHalf (y1);
        high.y2 = highHalf (y2);
    }

    forcedinline StereoPair process (StereoPair x) noexcept
    {
        // * 0.1 for / 10, as the pair does.
        const auto y = 10.0f * lanes::tanh ((b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) * 0.1f);
        x2 = x1;
        y2 = y1;
        x1 = x;
        y1 = y;
        return x * dry + y * wet;
    }
};
