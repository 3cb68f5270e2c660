#pragma once

#include "engine/dsp/LookupTables.h"
#include "engine/vectorised/CurveKernels.h"
#include "engine/dsp/Waveshaper.h"

// The left/right pair of a waveshaper, both channels' states in one register. As the filter
// pairs do, it keeps one scalar shaper as its design (set up with the scalar set-up) and does its
// arithmetic in the same order. Its tanh is the rational one (within 4e-7 of the exact function):
// the tanh sits on the feedback path, four steps per sample, and the rational form has about
// half the latency of the exponential one.
struct WaveshaperPair
{
    Waveshaper design;
    StereoPair state;

    void setSampleRate (float fs) noexcept
    {
        design.setSampleRate (fs);
        load();
    }

    void setup (float outputGain, float asymmetry, float cutoff) noexcept
    {
        design.setup (outputGain, asymmetry, cutoff);
        load();
    }

    // blend 0: a pure tanh curve; blend 1: the shaperCurve knee; between: the two mixed.
    forcedinline StereoPair process (StereoPair x, float blend) noexcept
    {
        if (! design.ready)
            return x;

        const auto input = scaledInput (x);
        if (blend == 0.0f)
            state = step<Curve::tanh> (input, state, {});
        else if (blend == 1.0f)
            state = step<Curve::knee> (input, state, {});
        else
            state = step<Curve::mixed> (input, state, StereoPair::both (blend));
        return state * outputGain;
    }

    // process on each value in turn, the values already scaled by scaledInput, with the state
    // kept in a register from the first step to the last. Only for a ready shaper.
    template <size_t count>
    forcedinline void processScaled (StereoPair (&values)[count], float blend) noexcept
    {
        if (blend == 0.0f)
            stepAll<Curve::tanh> (values, {});
        else if (blend == 1.0f)
            stepAll<Curve::knee> (values, {});
        else
            stepAll<Curve::mixed> (values, StereoPair::both (blend));
    }

    // The input as the feedback loop takes it in.
    forcedinline StereoPair scaledInput (StereoPair x) const noexcept { return x * inverseOutputGain * coefficient; }

    // True when a step is the bare curve: ready, no asymmetry and unit output gain, so that the
    // input and output scalings are multiplications by 1 and a step is
    // state = tanh (x * coefficient + keep * state) with the same bits as process (x, 0).
    bool isPlainTanh() const noexcept { return design.ready && plainCurve; }

    StereoPair inputCoefficient() const noexcept { return coefficient; }
    StereoPair keepCoefficient() const noexcept { return keep; }

private:
    StereoPair coefficient, keep, positiveSlope, negativeSlope, inversePositiveSlope, inverseNegativeSlope;
    StereoPair outputGain, inverseOutputGain, kneeEnd;
    bool unitSlopes = true, plainCurve = false;

    void load() noexcept
    {
        state = {};
        coefficient = StereoPair::both (design.coefficient);
        keep = StereoPair::both (1.0f - design.coefficient);
        positiveSlope = StereoPair::both (design.positiveSlope);
        negativeSlope = StereoPair::both (design.negativeSlope);
        inversePositiveSlope = StereoPair::both (1.0f / design.positiveSlope);
        inverseNegativeSlope = StereoPair::both (1.0f / design.negativeSlope);
        outputGain = StereoPair::both (design.outputGain);
        inverseOutputGain = StereoPair::both (design.inverseOutputGain);
        kneeEnd = StereoPair::both (shaperCurve[(size_t) shaperCurveSize - 1]);
        unitSlopes = design.positiveSlope == 1.0f && design.negativeSlope == 1.0f;
        plainCurve = unitSlopes && design.outputGain == 1.0f && design.inverseOutputGain == 1.0f;
    }

    // The blend is 0 (pure tanh) or 1 (pure table) in most modes: t + (T - t) * 0 is t exactly,
    // so the table is not read; at 1 the tanh drops out to within one rounding.
    enum class Curve
    {
        tanh,
        knee,
        mixed
    };

    template <Curve curve, size_t count>
    forcedinline void stepAll (StereoPair (&values)[count], StereoPair blend) noexcept
    {
        auto s = state;
        for (auto& v : values)
        {
            s = step<curve> (v, s, blend);
            v = s * outputGain;
        }
        state = s;
    }

    template <Curve curve>
    forcedinline StereoPair step (StereoPair input, StereoPair from, StereoPair blend) const noexcept
    {
        const auto v = input + keep * from;

        // With both slopes 1 (no asymmetry), v * 1 and s / 1 are v and s exactly: the
        // multiplication and the division on the feedback path can go.
        if (unitSlopes)
            return shape<curve> (v, v, blend);

        // The reciprocal of the slope, not a division: one rounding apart (a relative 6e-8,
        // which the one-pole feedback, below 1, does not grow), and a division less on the
        // feedback path.
        const auto positive = stereo::operator> (v, StereoPair());
        const auto slope = stereo::select (positive, positiveSlope, negativeSlope);
        const auto inverseSlope = stereo::select (positive, inversePositiveSlope, inverseNegativeSlope);
        return shape<curve> (v, v * slope, blend) * inverseSlope;
    }

    template <Curve curve>
    forcedinline StereoPair shape (StereoPair v, StereoPair u, StereoPair blend) const noexcept
    {
        if constexpr (curve == Curve::tanh)
            return curvekernels::tanhRational (u);

        const auto table = kneeRead (v, u);
        if constexpr (curve == Curve::knee)
            return table;

        const auto t = curvekernels::tanhRational (u);
        return t + (table - t) * blend;
    }

    // The knee read with linear interpolation, with the sign of v.
    forcedinline StereoPair kneeRead (StereoPair v, StereoPair u) const noexcept
    {
        const auto magnitude = kneeMagnitude (u, kneeEnd);
        // The sign of v: times -1 is a negation, exactly (the magnitude is never NaN).
#if ZOLT_STEREO_PAIR_SSE2
        const auto& k = curvekernels::opaque (curvekernels::kneeConstants);
        return StereoPair (_mm_xor_ps (magnitude.v, _mm_and_ps ((stereo::operator< (v, StereoPair())).m, k.sign.get().v)));
#else
        return stereo::select (stereo::operator< (v, StereoPair()), -magnitude, magnitude);
#endif
    }

public:
    // The knee read with linear interpolation at |u|, before the sign; `end` holds the table's
    // last entry in every lane.
    static forcedinline StereoPair kneeMagnitude (StereoPair u, StereoPair end) noexcept
    {
        using namespace stereo;
        const auto& k = curvekernels::opaque (curvekernels::kneeConstants);
        constexpr auto lastIndex = shaperCurveSize - 1;
        // 999 / 7.5 in one factor: a rounding apart from dividing and multiplying, which moves
        // the read by under 1e-4 of a table step. The clamp sends NaN to 0.
        const auto scaled = abs (u) * k.scale.get();
        const auto position = select (scaled >= StereoPair(), min (scaled, k.end.get()), StereoPair());
#if ZOLT_STEREO_PAIR_SSE2
        // Both channels' neighbours in two loads, from the whole numbers 0 ... 1000 of the
        // positions. The index stops at 999 so that i + 1 stays inside; the 16-bit minimum does
        // that on the low half of each whole number, whose high half is 0.
        const auto whole = _mm_cvttps_epi32 (position.v);
        const auto index = _mm_min_epi16 (whole, _mm_set1_epi32 (lastIndex - 1));
        const auto* curve = shaperCurve.data();
        const auto left = _mm_loadl_epi64 (reinterpret_cast<const __m128i*> (curve + _mm_cvtsi128_si32 (index)));
        const auto right = _mm_loadl_epi64 (reinterpret_cast<const __m128i*> (curve + _mm_extract_epi16 (index, 2)));
        // (left i, right i, left i + 1, right i + 1)
        const auto neighbours = _mm_unpacklo_ps (_mm_castsi128_ps (left), _mm_castsi128_ps (right));
        const StereoPair low (neighbours), high (_mm_movehl_ps (neighbours, neighbours));
        const auto fraction = position - StereoPair (_mm_cvtepi32_ps (whole));
#else
        const auto read = [] (float at) noexcept
        {
            // at is within 0 ... 1000: the index is at most 999 here, so i + 1 stays inside.
            const auto i = juce::jmin ((int) at, shaperCurveSize - 2);
            return std::pair { shaperCurve[(size_t) i], shaperCurve[(size_t) i + 1] };
        };
        const auto [l0, l1] = read (position.left());
        const auto [r0, r1] = read (position.right());
        const StereoPair low (l0, r0), high (l1, r1);
        const auto fraction = position - StereoPair ((float) (int) position.left(), (float) (int) position.right());
#endif
        const auto interpolated = low + (high - low) * fraction;
        return select (position < k.end.get(), interpolated, end);
    }
};
