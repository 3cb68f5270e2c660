#pragma once

#include "engine/dsp/WaveshaperPair.h"

// A waveshaper pair with blend 1 (the knee table alone), stepped through the sub-samples of a
// frame with its coefficients and state in registers. Each step gives the bits of
// WaveshaperPair::process on lanes 0 and 1: its arithmetic in the same order, with the sign and
// the slope's choice moved off the feedback path (see step). The table read converts both lanes
// at once and takes each lane's two neighbouring entries with one load.
struct KneeShaperLanes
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
    // The knee read with linear interpolation at |u|, before the sign (WaveshaperPair's tableRead).
    static forcedinline StereoPair kneeMagnitude (StereoPair u) noexcept
    {
        using namespace stereo;
        constexpr auto lastIndex = shaperCurveSize - 1;
        const auto position = clamp (abs (u) * (999.0f / 7.5f), 0.0f, 1000.0f);
#if ZOLT_STEREO_PAIR_SSE2
        // position is within 0 ... 1000, where the conversion is the scalar cast; the index
        // stays at most lastIndex - 1 (a 16-bit minimum suffices for such small numbers).
        const auto truncated = _mm_cvttps_epi32 (position.v);
        const auto whole = StereoPair (_mm_cvtepi32_ps (truncated));
        const auto index = _mm_min_epi16 (truncated, _mm_set1_epi32 (lastIndex - 1));
        const auto* table = shaperCurve.data();
        const auto left = _mm_cvtsi128_si32 (index);
        const auto right = _mm_cvtsi128_si32 (_mm_shuffle_epi32 (index, _MM_SHUFFLE (1, 1, 1, 1)));
        auto neighbours = _mm_loadl_pi (_mm_setzero_ps(), reinterpret_cast<const __m64*> (table + left));
        neighbours = _mm_loadh_pi (neighbours, reinterpret_cast<const __m64*> (table + right));
        const auto low = StereoPair (_mm_shuffle_ps (neighbours, neighbours, _MM_SHUFFLE (2, 0, 2, 0)));
        const auto high = StereoPair (_mm_shuffle_ps (neighbours, neighbours, _MM_SHUFFLE (3, 1, 3, 1)));
#else
        const auto read = [] (float at) noexcept
        {
            const auto i = juce::jmin ((int) at, lastIndex - 1);
            return std::pair { shaperCurve[(size_t) i], shaperCurve[(size_t) i + 1] };
        };
        const auto [l0, l1] = read (position.left());
        const auto [r0, r1] = read (position.right());
        const StereoPair low (l0, r0), high (l1, r1);
        const StereoPair whole ((float) (int) position.left(), (float) (int) position.right());
#endif
        const auto interpolated = low + (high - low) * (position - whole);
        const auto inRange = position < StereoPair::both ((float) lastIndex);
        return select (inRange, interpolated, StereoPair::both (shaperCurve[(size_t) lastIndex]));
    }
};
