#pragma once

#include "engine/dsp/Biquad.h"
#include "engine/dsp/OnePoleFilter.h"
#include "engine/dsp/OversamplingFilter.h"
#include "engine/vectorised/StereoMath.h"
#include "engine/dsp/SvfFilter.h"
#include "engine/dsp/Waveshaper.h"

// Left/right pairs of the building blocks. Both channels of a pair always share one set-up, so a
// pair keeps one scalar filter as its design (set up with the scalar filter's own setters, its
// signal state unused) and steps both channels' states side by side. Each step does a one-channel
// step's arithmetic in the same order, so a pair gives the bits two of those would: for the
// biquad and the state-variable filter the steps of ChannelFilterSteps.h (the scalar filter's,
// with the fast tanh in place of the library's), for the others the scalar filter's own.

// What every pair does with its design: a new rate or set-up goes to the design, through the scalar
// filter's own setters, and the pair takes the design's coefficients into both lanes.
template <typename Design, typename Pair>
struct DesignedPair
{
    Design design;

    void setSampleRate (float fs) noexcept
    {
        design.setSampleRate (fs);
        static_cast<Pair&> (*this).load();
        static_cast<Pair&> (*this).reset();
    }

    // Runs one of the scalar filter's setters on the design and takes its coefficients.
    template <typename Setter>
    void setUp (Setter&& set) noexcept
    {
        set (design);
        static_cast<Pair&> (*this).load();
    }
};

struct BiquadPair : DesignedPair<Biquad, BiquadPair>
{
    StereoPair b0, b1, b2, a1, a2, wet, dry;
    StereoPair x1, x2, y1, y2;
    // Wet 0 and dry 1 (a peak at 0 dB): the result is the input, whatever the filter's output.
    bool flat = false;

    void reset() noexcept { x1 = x2 = y1 = y2 = {}; }

    forcedinline StereoPair process (StereoPair x) noexcept
    {
        if (! design.ready)
            return x;

        StereoPair y;
        if (design.onePoleMode)
        {
            const auto v = (x - y1) * b0;
            y = v + y1;
            y1 = v + y;
        }
        else
        {
            // * 0.1 for / 10: one rounding apart, and a multiply off the filter's feedback path.
            // The terms from the memory are summed first: the new input waits on one addition.
            y = 10.0f * stereo::tanh ((b0 * x + (b1 * x1 + b2 * x2 - a2 * y2 - a1 * y1)) * 0.1f);
            x2 = x1;
            y2 = y1;
            x1 = x;
            y1 = y;
        }
        return x * dry + y * wet;
    }

private:
    friend struct DesignedPair<Biquad, BiquadPair>;

    void load() noexcept
    {
        b0 = StereoPair::both (design.b0);
        b1 = StereoPair::both (design.b1);
        b2 = StereoPair::both (design.b2);
        a1 = StereoPair::both (design.a1);
        a2 = StereoPair::both (design.a2);
        // A filter that is not ready passes its input: dry 1, wet 0, as Biquad falls back to.
        wet = StereoPair::both (design.ready ? design.wetGain : 0.0f);
        dry = StereoPair::both (design.ready ? design.dryGain : 1.0f);
        flat = ! design.ready || (design.wetGain == 0.0f && design.dryGain == 1.0f);
    }
};

struct SvfPair : DesignedPair<SvfFilter, SvfPair>
{
    StereoPair g, h, damping, saturation, highGain, lowGain;
    // 1 / saturation where that is exact (a power of two): the scaled state is then a product with
    // the same bits as the quotient, and a product takes a fraction of a division's time.
    StereoPair saturationReciprocal;
    bool saturationReciprocalExact = false;
    StereoPair state1, state2;
    StereoPair highpassOut, lowpassOut, bandTimesDamping, shelfOut, lastInput;

    void reset() noexcept { state1 = state2 = highpassOut = lowpassOut = shelfOut = {}; }

    forcedinline void process (StereoPair x) noexcept
    {
        if (! design.ready)
            return;

        lastInput = x;
        const auto saturated = design.saturation > 0.0f;

        if (design.onePoleMode)
        {
            const auto v = (x - state1) * g;
            const auto lp = v + state1;
            state1 = lp + v;
            lowpassOut = saturated ? stereo::tanh (overSaturation (lp)) * saturation : lp;
            bandTimesDamping = shelfOut = {};
            highpassOut = x - lowpassOut;
            return;
        }

        const auto hp = (x - (damping + g) * state1 - state2) * h;
        const auto bp = g * hp + state1;
        bandTimesDamping = bp * damping;
        const auto bpSat = saturated ? stereo::tanh (overSaturation (bp)) * saturation : bp;
        state1 = g * hp + bpSat;
        const auto lp = g * bpSat + state2;
        state2 = lp + g * bpSat;
        highpassOut = hp;
        lowpassOut = lp;
        shelfOut = hp * highGain + lp * lowGain + bandTimesDamping;
    }

    StereoPair getOutputTimesGain() const noexcept { return shelfOut * highGain; }
    StereoPair getOutputOverGain() const noexcept { return shelfOut * lowGain; }

    // v / saturation, as a product where that gives the same bits.
    forcedinline StereoPair overSaturation (StereoPair v) const noexcept
    {
        return saturationReciprocalExact ? v * saturationReciprocal : v / saturation;
    }

private:
    friend struct DesignedPair<SvfFilter, SvfPair>;

    void load() noexcept
    {
        g = StereoPair::both (design.g);
        h = StereoPair::both (design.h);
        damping = StereoPair::both (design.damping);
        saturation = StereoPair::both (design.saturation);
        int exponent = 0;
        saturationReciprocalExact = design.saturation > 0.0f && std::isfinite (design.saturation)
                                    && std::frexp (design.saturation, &exponent) == 0.5f && exponent > -125 && exponent < 126;
        saturationReciprocal = StereoPair::both (saturationReciprocalExact ? 1.0f / design.saturation : 0.0f);
        highGain = StereoPair::both (design.highGain);
        lowGain = StereoPair::both (design.lowGain);
    }
};

struct OnePolePair
{
    OnePoleFilter design;
    StereoPair coefficient = StereoPair::both (design.coefficient);
    // 1 - coefficient: the state's weight in the low-pass and the high-pass's gain.
    StereoPair passGain = StereoPair::both (1.0f - design.coefficient);
    StereoPair state, lowpassOut, highpassOut;

    void setCutoff (float cutoff, float rate) noexcept
    {
        design.setCutoff (cutoff, rate);
        coefficient = StereoPair::both (design.coefficient);
        passGain = StereoPair::both (1.0f - design.coefficient);
    }

    void reset() noexcept { state = lowpassOut = highpassOut = {}; }

    // Returns the high-pass; the low-pass is in lowpassOut afterwards.
    forcedinline StereoPair process (StereoPair x) noexcept
    {
        return stepOnePole (x, coefficient, design.enabled, state, lowpassOut, highpassOut);
    }
};

// The oversampling filter is written for any value type; its pair is the same filter on pairs.
using OversamplingFilterPair = OversamplingFilterOf<StereoPair>;
