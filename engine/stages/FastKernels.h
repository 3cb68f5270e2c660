#pragma once

#include "engine/dsp/Biquad.h"
#include "engine/dsp/OversamplingFilter.h"
#include "engine/dsp/SvfFilter.h"
#include "engine/dsp/Waveshaper.h"
#include "engine/stages/StageMath.h"

// Per-sample steps of the building blocks for the stages' inner loops: the same arithmetic in the
// same order, with the branch-free tanh of StageMath in place of the library's (within 1e-6 of it,
// and relatively exact near 0 where the biquads' guard works). The stages run the oversampled
// curves eight times per stereo sample, where the library tanh alone cost more than the rest of
// the chain; these are forced inline so that the left/right pairs interleave.
namespace fastkernel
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
        // * 0.1 for / 10: one rounding apart, and a multiply off the filter's feedback path.
        y = 10.0f * stagemath::tanh ((b.b0 * x + b.b1 * b.x1 + b.b2 * b.x2 - b.a1 * b.y1 - b.a2 * b.y2) * 0.1f);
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
        f.lowpassOut = s > 0.0f ? stagemath::tanh (lp / s) * s : lp;
        f.bandTimesDamping = 0.0f;
        f.shelfOut = 0.0f;
        f.highpassOut = x - f.lowpassOut;
        return;
    }

    const auto hp = (x - (f.damping + f.g) * f.state1 - f.state2) * f.h;
    const auto bp = f.g * hp + f.state1;
    f.bandTimesDamping = bp * f.damping;
    const auto bpSat = s > 0.0f ? stagemath::tanh (bp / s) * s : bp;
    f.state1 = f.g * hp + bpSat;
    const auto lp = f.g * bpSat + f.state2;
    f.state2 = lp + f.g * bpSat;
    f.highpassOut = hp;
    f.lowpassOut = lp;
    f.shelfOut = hp * f.highGain + lp * f.lowGain + f.bandTimesDamping;
}

forcedinline float shaper (Waveshaper& w, float x, float blend) noexcept
{
    if (! w.ready)
        return x;

    const auto v = x * w.inverseOutputGain * w.coefficient + (1.0f - w.coefficient) * w.state;
    const auto slope = v > 0.0f ? w.positiveSlope : w.negativeSlope;
    const auto u = v * slope;

    // The blend is 0 (pure tanh) or 1 (pure table) in most modes: t + (T - t) * 0 is t exactly,
    // so the table is not read; at 1 the tanh drops out to within one rounding.
    float shaped;
    if (blend == 0.0f)
    {
        shaped = stagemath::tanh (u);
    }
    else
    {
        const auto sign = v < 0.0f ? -1.0f : 1.0f;
        const auto position = safeClamp (std::abs (u) / 7.5f * 999.0f, 0.0f, 1000.0f);
        const auto i = (int) position;
        const auto table = i >= shaperCurveSize - 1
                             ? shaperCurve[shaperCurveSize - 1] * sign
                             : (shaperCurve[(size_t) i] + (shaperCurve[(size_t) i + 1] - shaperCurve[(size_t) i]) * (position - (float) i)) * sign;
        if (blend == 1.0f)
        {
            shaped = table;
        }
        else
        {
            const auto t = stagemath::tanh (u);
            shaped = t + (table - t) * blend;
        }
    }

    w.state = shaped / slope;
    return w.state * w.outputGain;
}

// A left/right pair of filters over the n values of each channel's frame, in order, the two
// channels side by side. The filters are stepped on copies that nothing else can reach, so their
// coefficients and state stay in registers across the frame. Running a chain stage by stage over
// a frame, instead of value by value through the chain, feeds each stage the same sequence in the
// same order, so the results are the same bits.
forcedinline void biquadPair (Biquad& left, Biquad& right, float* leftValues, float* rightValues, int n) noexcept
{
    auto l = left;
    auto r = right;
    for (int i = 0; i < n; ++i)
    {
        leftValues[i] = biquad (l, leftValues[i]);
        rightValues[i] = biquad (r, rightValues[i]);
    }
    left = l;
    right = r;
}

// The same for a pair of waveshapers.
forcedinline void shaperPair (Waveshaper& left, Waveshaper& right, float* leftValues, float* rightValues, int n,
                                  float blend) noexcept
{
    auto l = left;
    auto r = right;
    for (int i = 0; i < n; ++i)
    {
        leftValues[i] = shaper (l, leftValues[i], blend);
        rightValues[i] = shaper (r, rightValues[i], blend);
    }
    left.state = l.state;
    right.state = r.state;
}

// One sample of the oversampling filter, as OversamplingFilter::processSample computes it.
forcedinline float oversample (OversamplingFilter& f, float x) noexcept
{
    const auto p = 0.7527685f * (x - f.p2) + 1.2981294f * (f.p1 - f.x1) + f.x2;
    const auto r = 0.44297165f * (f.r1 - p) + f.p1;
    const auto q = 0.36786968f * (x - f.q2) + 1.013067f * (f.q1 - f.x1) + f.x2;
    f.x2 = f.x1;
    f.x1 = x;
    f.p2 = f.p1;
    f.p1 = p;
    f.q2 = f.q1;
    f.q1 = q;
    f.r1 = r;
    return r + q;
}

// A frame of four samples for both channels, the two filters stepped side by side.
forcedinline void oversampleFrames (OversamplingFilter& left, OversamplingFilter& right, float* leftFrame,
                                        float* rightFrame) noexcept
{
    for (int n = 0; n < 4; ++n)
    {
        leftFrame[n] = oversample (left, leftFrame[n]);
        rightFrame[n] = oversample (right, rightFrame[n]);
    }
}
} // namespace fastkernel

// Both filters of a left/right pair always get the same set-up: compute it once and copy the
// coefficients (not the signal state) to the other channel.
namespace fastkernel
{
inline void copySetUp (const SvfFilter& from, SvfFilter& to) noexcept
{
    to.g = from.g;
    to.h = from.h;
    to.damping = from.damping;
    to.saturation = from.saturation;
    to.highGain = from.highGain;
    to.lowGain = from.lowGain;
    to.onePoleMode = from.onePoleMode;
    to.ready = from.ready;
}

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

// Runs a setter on the left filter of pair j and gives the right one the same set-up. Both
// filters of a pair share their rate, so the setter would compute the same values twice.
template <typename Filter, typename Setter>
inline void setPair (Filter* filters, int pair, Setter&& set)
{
    set (filters[2 * pair]);
    copySetUp (filters[2 * pair], filters[2 * pair + 1]);
}
} // namespace fastkernel
