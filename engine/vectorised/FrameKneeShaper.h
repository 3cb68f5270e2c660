#pragma once

#include "engine/vectorised/WaveshaperPair.h"

// A waveshaper pair with blend 1 (the knee table alone), stepped through the sub-samples of a
// frame with its coefficients and state in registers. Each step gives the bits of
// WaveshaperPair::process on lanes 0 and 1: its arithmetic in the same order, with the sign and
// the slope's choice moved off the feedback path (see step). The table read
// is WaveshaperPair's.
struct FrameKneeShaper
{
    StereoPair coefficient, keep, positiveSlope, negativeSlope, inversePositiveSlope, inverseNegativeSlope;
    StereoPair outputGain, inverseOutputGain, state;
    bool ready = false, unitSlopes = true;

    // Takes the pair's set-up as WaveshaperPair takes it from its design.
    void load (const WaveshaperPair& shaper) noexcept
    {
        const auto& d = shaper.design;
        ready = d.ready;
        coefficient = StereoPair::both (d.coefficient);
        keep = StereoPair::both (1.0f - d.coefficient);
        positiveSlope = StereoPair::both (d.positiveSlope);
        negativeSlope = StereoPair::both (d.negativeSlope);
        unitSlopes = d.positiveSlope == 1.0f && d.negativeSlope == 1.0f;
        if (! unitSlopes)
        {
            inversePositiveSlope = StereoPair::both (1.0f / d.positiveSlope);
            inverseNegativeSlope = StereoPair::both (1.0f / d.negativeSlope);
        }
        outputGain = StereoPair::both (d.outputGain);
        inverseOutputGain = StereoPair::both (d.inverseOutputGain);
        state = shaper.state;
    }

    void store (WaveshaperPair& shaper) const noexcept { shaper.state = state; }

    forcedinline StereoPair step (StereoPair x) noexcept
    {
        using namespace stereo;
        if (! ready)
            return x;

        const auto v = x * inverseOutputGain * coefficient + keep * state;
#if ZOLT_STEREO_PAIR_SSE2
        // The knee's value is finite, so multiplying it by the sign of v (-1 or 1) only sets its
        // sign bit, and a product's sign is the exclusive or of its factors' signs: flipping the
        // last factor instead gives the same bits and takes the sign off the feedback path, as
        // does choosing between the two products rather than multiplying by the chosen slope.
        const auto signOfV = _mm_and_ps (_mm_cmplt_ps (v.v, _mm_setzero_ps()), StereoPair::both (-0.0f).v);
        if (unitSlopes)
        {
            state = StereoPair (_mm_xor_ps (kneeMagnitude (v).v, signOfV));
        }
        else
        {
            const auto positive = v > StereoPair();
            const auto u = select (positive, v * positiveSlope, v * negativeSlope);
            const auto inverseSlope = select (positive, inversePositiveSlope, inverseNegativeSlope);
            state = kneeMagnitude (u) * StereoPair (_mm_xor_ps (inverseSlope.v, signOfV));
        }
#else
        const auto sign = select (v < StereoPair(), StereoPair::both (-1.0f), StereoPair::both (1.0f));
        if (unitSlopes)
        {
            state = kneeMagnitude (v) * sign;
        }
        else
        {
            const auto positive = v > StereoPair();
            const auto slope = select (positive, positiveSlope, negativeSlope);
            const auto inverseSlope = select (positive, inversePositiveSlope, inverseNegativeSlope);
            state = kneeMagnitude (v * slope) * sign * inverseSlope;
        }
#endif
        return state * outputGain;
    }

private:
    static forcedinline StereoPair kneeMagnitude (StereoPair u) noexcept
    {
        return WaveshaperPair::kneeMagnitude (u, StereoPair::both (shaperCurve[(size_t) shaperCurveSize - 1]));
    }
};
