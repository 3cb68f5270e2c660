#pragma once

#include "engine/dsp/LaneMath.h"
#include "engine/dsp/ShaperLanes.h"
#include "engine/dsp/LookupTables.h"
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

        const auto v = x * inverseOutputGain * coefficient + keep * state;
        const auto positive = stereo::operator> (v, StereoPair());

        // With both slopes 1 (no asymmetry), v * 1 and s / 1 are v and s exactly: the
        // multiplication and the division on the feedback path can go.
        if (unitSlopes)
        {
            state = shape (v, v, blend);
        }
        else
        {
            // The reciprocal of the slope, not a division: one rounding apart (a relative 6e-8,
            // which the one-pole feedback, below 1, does not grow), and a division less on the
            // feedback path.
            const auto slope = stereo::select (positive, positiveSlope, negativeSlope);
            const auto inverseSlope = stereo::select (positive, inversePositiveSlope, inverseNegativeSlope);
            state = shape (v, v * slope, blend) * inverseSlope;
        }
        return state * outputGain;
    }

    // True when a step is the bare curve: ready, no asymmetry and unit output gain, so that the
    // input and output scalings are multiplications by 1 and a step is
    // state = tanh (x * coefficient + keep * state) with the same bits as process (x, 0).
    bool isPlainTanh() const noexcept
    {
        return design.ready && unitSlopes && design.outputGain == 1.0f && design.inverseOutputGain == 1.0f;
    }

    StereoPair inputCoefficient() const noexcept { return coefficient; }
    StereoPair keepCoefficient() const noexcept { return keep; }

private:
    StereoPair coefficient, keep, positiveSlope, negativeSlope, inversePositiveSlope, inverseNegativeSlope;
    StereoPair outputGain, inverseOutputGain;
    bool unitSlopes = true;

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
        unitSlopes = design.positiveSlope == 1.0f && design.negativeSlope == 1.0f;
    }

    // The blend is 0 (pure tanh) or 1 (pure table) in most modes: t + (T - t) * 0 is t exactly,
    // so the table is not read; at 1 the tanh drops out to within one rounding.
    static forcedinline StereoPair shape (StereoPair v, StereoPair u, float blend) noexcept
    {
        if (blend == 0.0f)
            return shaperlanes::tanhRational (u);

        const auto table = tableRead (v, u);
        if (blend == 1.0f)
            return table;

        const auto t = shaperlanes::tanhRational (u);
        return t + (table - t) * blend;
    }

    // The knee read per lane with linear interpolation, with the sign of v.
    static forcedinline StereoPair tableRead (StereoPair v, StereoPair u) noexcept
    {
        using namespace stereo;
        const auto sign = select (v < StereoPair(), StereoPair::both (-1.0f), StereoPair::both (1.0f));
        // 999 / 7.5 in one factor: a rounding apart from dividing and multiplying, which moves
        // the read by under 1e-4 of a table step.
        const auto position = clamp (abs (u) * (999.0f / 7.5f), 0.0f, 1000.0f);
        const auto lastIndex = shaperCurveSize - 1;
        const auto read = [] (float at) noexcept
        {
            // at is within 0 ... 1000: the index is at most 999 here, so i + 1 stays inside.
            const auto i = juce::jmin ((int) at, shaperCurveSize - 2);
            return std::pair { shaperCurve[(size_t) i], shaperCurve[(size_t) i + 1] };
        };
        const auto [l0, l1] = read (position.left());
        const auto [r0, r1] = read (position.right());
        const StereoPair low (l0, r0), high (l1, r1);
        const StereoPair whole ((float) (int) position.left(), (float) (int) position.right());
        const auto interpolated = low + (high - low) * (position - whole);
        const auto inRange = position < StereoPair::both ((float) lastIndex);
        return select (inRange, interpolated, StereoPair::both (shaperCurve[(size_t) lastIndex])) * sign;
    }
};
