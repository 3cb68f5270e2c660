#pragma once

#include "engine/PluginProcessor.h"

// The curves of the distortion modes as they were before their kernels were rewritten for speed,
// kept word for word so that the tests can pin each new kernel to the old one. The waveshaper
// pair is kept too, as it was; the curves that use it step their own copies, set up from the
// processor's.
namespace previous
{
struct WaveshaperPair
{
    Waveshaper design;
    StereoPair state;

    // The set-up (not the state) of a pair as the processor set it up.
    void takeDesign (const Waveshaper& d) noexcept
    {
        design = d;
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
            return vectormath::tanhRational (u);

        const auto table = tableRead (v, u);
        if (blend == 1.0f)
            return table;

        const auto t = vectormath::tanhRational (u);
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

struct Shapers
{
    WaveshaperPair shapers[2];

    void takeDesigns (const SkervanAudioProcessor& p) noexcept
    {
        for (int i = 0; i < 2; ++i)
            shapers[i].takeDesign (p.distortionShapers[i].design);
    }
};

StereoPair fuzzMix (SkervanAudioProcessor&, StereoPair);
StereoPair tubeC (SkervanAudioProcessor&, StereoPair);
StereoPair diodes (SkervanAudioProcessor&, Shapers&, StereoPair);
StereoPair bigFuzz (SkervanAudioProcessor&, Shapers&, StereoPair);
} // namespace previous
