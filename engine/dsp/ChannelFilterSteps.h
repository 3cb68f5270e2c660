#pragma once

#include "engine/dsp/Biquad.h"
#include "engine/dsp/SvfFilter.h"
#include "engine/dsp/FastMath.h"

// One channel's step of the biquad and the SVF with the branch-free tanh of FastMath in place of
// the library's (within 1e-6 of it, and relatively exact near 0 where the biquads' guard works):
// the same arithmetic in the same order. The stages step left/right pairs (FilterPairs.h), which
// give exactly these bits per channel; these are the one-channel form.
namespace channelstep
{
forcedinline float biquad (Biquad& b, float x) noexcept
{
    if (! b.ready)
    {
        b.wetGain = 0.0f;
        b.dryGain = 1.0f;
        return x;
    }

    float y;
    if (b.onePoleMode)
    {
        const auto v = (x - b.y1) * b.b0;
        y = v + b.y1;
        b.y1 = v + y;
    }
    else
    {
        // * 0.1 for / 10: one rounding apart, and a multiply off the filter's feedback path. The
        // terms from the memory are summed first (as the pairs do): the new input waits on one addition.
        y = 10.0f * fastmath::tanh ((b.b0 * x + (b.b1 * b.x1 + b.b2 * b.x2 - b.a2 * b.y2 - b.a1 * b.y1)) * 0.1f);
        b.x2 = b.x1;
        b.y2 = b.y1;
        b.x1 = x;
        b.y1 = y;
    }
    return x * b.dryGain + y * b.wetGain;
}

forcedinline void svf (SvfFilter& f, float x) noexcept
{
    if (! f.ready)
        return;

    f.lastInput = x;
    const auto s = f.saturation;

    if (f.onePoleMode)
    {
        const auto v = (x - f.state1) * f.g;
        const auto lp = v + f.state1;
        f.state1 = lp + v;
        f.lowpassOut = s > 0.0f ? fastmath::tanh (lp / s) * s : lp;
        f.bandTimesDamping = 0.0f;
        f.shelfOut = 0.0f;
        f.highpassOut = x - f.lowpassOut;
        return;
    }

    const auto hp = (x - (f.damping + f.g) * f.state1 - f.state2) * f.h;
    const auto bp = f.g * hp + f.state1;
    f.bandTimesDamping = bp * f.damping;
    const auto bpSat = s > 0.0f ? fastmath::tanh (bp / s) * s : bp;
    f.state1 = f.g * hp + bpSat;
    const auto lp = f.g * bpSat + f.state2;
    f.state2 = lp + f.g * bpSat;
    f.highpassOut = hp;
    f.lowpassOut = lp;
    f.shelfOut = hp * f.highGain + lp * f.lowGain + f.bandTimesDamping;
}

// Gives a filter the set-up (not the signal state) of another.
inline void copySetUp (const Biquad& from, Biquad& to) noexcept
{
    to.b0 = from.b0;
    to.b1 = from.b1;
    to.b2 = from.b2;
    to.a1 = from.a1;
    to.a2 = from.a2;
    to.wetGain = from.wetGain;
    to.dryGain = from.dryGain;
    to.onePoleMode = from.onePoleMode;
    to.ready = from.ready;
}
} // namespace channelstep
