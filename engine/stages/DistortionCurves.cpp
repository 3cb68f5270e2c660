// The distortion modes whose curves have no memory of their own (the envelope, bias or feedback
// they use is formed once per sample at the base rate).
#include "engine/vectorised/PairSteps.h"
#include "engine/vectorised/CurveKernels.h"
#include "engine/stages/DistortionModes.h"

namespace distortion
{
namespace
{
using namespace vectormath;

// Natural log of 5: fuzzMix divides a natural log by it, which gives the base-5 log, so g = 5
// takes 1 off the scaled sample.
constexpr float ln5 = 1.60943791243f;

// "Console" and "Tube A" boost the negative half before the curve and undo it afterwards.
forcedinline StereoPair negativeBoost (StereoPair x, float character) noexcept
{
    // Per lane, 1 + 3 × character where the input is below zero and 1 elsewhere: at character 0.5
    // a negative lane is boosted 2.5 times. The callers divide by these same gains after the
    // curve, so each lane is divided by the factor it was multiplied by, whatever sign the curve
    // returns.
    return select (x < StereoPair(), both (1.0f + 3.0f * character), both (1.0f));
}

forcedinline StereoPair loadPair (const float (&values)[2]) noexcept { return { values[0], values[1] }; }

forcedinline void storePair (float (&values)[2], StereoPair x) noexcept
{
    values[0] = x.left();
    values[1] = x.right();
}

// juce::FastMathApproximations::tanh on both lanes.
forcedinline StereoPair padeTanh (StereoPair x) noexcept
{
    const auto x2 = x * x;
    const auto numerator = x * (135135.0f + x2 * (17325.0f + x2 * (378.0f + x2)));
    const auto denominator = 135135.0f + x2 * (62370.0f + x2 * (3150.0f + 28.0f * x2));
    return numerator / denominator;
}
} // namespace

template <typename Vector>
StereoPair clip (SkervanAudioProcessor& p, StereoPair x)
{
    // Only the lower bound moves: character 0 gives −0.8, symmetric with the fixed 0.8, and
    // character 1 gives −0.2.
    const auto low = Vector::both (0.6f * p.characterAmount - 0.8f);
    shapeFrame<Vector> (p, x, 2.0f, [low] (Vector v)
    {
        const auto high = Vector::both (0.8f);
        return select (v < low, low, select (v < high, v, high));
    });
    return x;
}

template <typename Vector>
StereoPair console (SkervanAudioProcessor& p, StereoPair x)
{
    const auto gains = negativeBoost (x, p.characterAmount);
    x = x * gains;
    auto e = loadPair (p.distortionEnvelope);
    // A one-pole follower toward (|x| − 3) / 2 of the boosted input: |x| = 5 aims at 1, and
    // anything under 3 aims below 0, which the openings clamp to 0.
    e = e + ((abs (x) - 3.0f) * 0.5f - e) * p.distortionEnvelopeCoefficient;
    storePair (p.distortionEnvelope, e);
    // The envelope above 0 opens a dead band at the bottom of the positive half.
    const auto openings = perChannel<Vector> (select (e > StereoPair(), e, StereoPair()));

    shapeFrame<Vector> (p, x, 2.0f, [openings] (Vector v)
    {
        // With opening 2, every positive v up to 1 reads index 0, so the low part of the positive
        // half gives a single value; the index stops at 14 at the top.
        const auto positive = interpolate (consoleCurve, stereo::clamp (v + 1.0f - openings, 0.0f, 14.0f));
        const auto bottom = Vector::both (-1.0f);
        // Below −1 the output holds at −1, from −1 to 0 it passes unchanged, and only positive
        // values read the table.
        return select (v < bottom, bottom, select (v > Vector(), positive, v));
    });

    return x / gains;
}

template <typename Vector>
StereoPair fuzzMix (SkervanAudioProcessor& p, StereoPair x)
{
    auto e = pairstep::load (p.distortionEnvelope);
    const auto level = abs (x);
    // Instant attack: a level at or above the envelope replaces it, and a lower level pulls it
    // down by the coefficient.
    e = select (level >= e, level, e + (level - e) * p.distortionEnvelopeCoefficient);
    pairstep::store (p.distortionEnvelope, e);

    const auto open = (1.0f - p.characterAmount) * e;
    // g = max(1, (1 − character) × envelope): character 0.5 with envelope 4 gives g = 2 and x / 2
    // − log5 2 ≈ x / 2 − 0.43; character 1 keeps g at 1.
    const auto g = select (both (1.0f) < open, open, both (1.0f));
    // At g = 1 the step gives x exactly (x / 1 - 0), so the logarithm runs only when a lane opens.
    if (anyLane (g > both (1.0f)))
        x = x / g - curvekernels::logOfPositive (g) / ln5;
    // Below −2 the sample is mirrored at slope −10: −2 maps to −2, −2.1 to −1 and −2.2 to 0.
    x = select (x < both (-2.0f), (-2.0f - x) * 10.0f - 2.0f, x);
    x = x * 0.5f;

    shapeFrame<Vector> (p, x, 2.0f, [] (Vector v) { return curvekernels::tanhRational (1.5f * curvekernels::polynomialClip<5> (v)); });
    return x;
}

template <typename Vector>
StereoPair tubeA (SkervanAudioProcessor& p, StereoPair x)
{
    const auto gains = negativeBoost (x, p.characterAmount);
    x = x * gains;

    shapeFrame<Vector> (p, x, 2.0f, [] (Vector v)
    {
        // The table is read backwards: v = 0 reads index 302, index 0 is reached near v = 7.9 and
        // the top, 3666, near v = −88; past them the ends hold.
        return interpolate (tubeTransferCurve, stereo::clamp (302.0f - 38.23f * v, 0.0f, 3666.0f));
    });

    return x / gains;
}

template <typename Vector>
StereoPair tubeB (SkervanAudioProcessor& p, StereoPair x)
{
    x = p.distortionFilters[0].process (x);

    const auto c = p.characterAmount;
    shapeFrame<Vector> (p, x, 2.0f, [c] (Vector v)
    {
        const auto half = 0.5f * v;
        const auto blend = 0.5f * (tanhRational (2.0f * v) + tanhRational (half * half * half));
        // Character crossfades the positive half from the blend at 0 to tanh(1.5v) / 1.5 at 1; the
        // negative half ignores it.
        const auto positive = (1.0f - c) * blend + c * tanhRational (1.5f * v) / 1.5f;
        const auto negative = stereo::polynomialClip<3> (0.67f * v);
        return select (v > Vector(), positive, negative);
    });
    return x;
}

template <typename Vector>
StereoPair tubeC (SkervanAudioProcessor& p, StereoPair x)
{
    // Bias depth falls from 0.8 at character 0 to 0 at character 1, where b comes out 0.
    const auto depth = 0.8f - 0.8f * p.characterAmount;
    // The bias path runs at the base rate: x + 5 is limited to [−5, 5] (x = 0 gives 5, x ≤ −10
    // gives −5), then goes through tanh, filter 0, tanh again and filter 1.
    auto b = padeTanh (stereo::limit (-5.0f, 5.0f, x + 5.0f));
    b = padeTanh (p.distortionFilters[0].process (b));
    b = depth * p.distortionFilters[1].process (b);
    storePair (p.distortionEnvelope, b);

    const auto bias = perChannel<Vector> (b);
    shapeFrame<Vector> (p, x, 2.0f, [bias] (Vector v)
    {
        v = v + 0.2f;
        const auto shaped = 0.5f * curvekernels::tanhRational (2.0f * curvekernels::tanhRational (v));
        v = select (v >= Vector(), shaped, v);
        return curvekernels::polynomialClip<3> (v - 0.0983686f + bias);
    });

    // The clipped bias is taken off again after decimation, at the base rate.
    return x - curvekernels::polynomialClip<3> (b);
}

template <typename Vector>
StereoPair fold (SkervanAudioProcessor& p, StereoPair x)
{
    const auto c = p.characterAmount;
    // h runs from 0 to 0.5: at character 0 the sine's argument is softClip(v) alone and the result
    // is all arcsine; at character 1 the argument is half softClip, half v, and the result is all
    // sine.
    const auto h = 0.5f * c;

    shapeFrame<Vector> (p, x, 2.0f, [c, h] (Vector v)
    {
        const auto argument = (1.0f - h) * softClip (v) + h * v;
        auto folded = sinLanes (argument);
        // Arguments this large only come from extreme drive; the library reduces them exactly.
        const auto far = inverse (abs (argument) < Vector::both (fastmath::sinReductionLimit));
        if (anyLane (far))
            folded = replaceLanes (folded, far, argument, [] (float a) { return std::sin (a); });
        return c * folded + (1.0f - c) * asinLanes (folded) / 1.5f;
    });
    return x;
}

template <typename Vector>
StereoPair octaveFuzz (SkervanAudioProcessor& p, StereoPair x)
{
    // The weight only changes with the character; the logarithm need not run every sample.
    if (p.characterAmount != p.octaveWeightCharacter)
    {
        p.octaveWeightCharacter = p.characterAmount;
        // Weight 0.75 at character 0 (0.5 × log10 10 + 0.25), down to 0.25 at character 1; any
        // change of the character, compared exactly, recomputes it.
        p.octaveWeight = 0.5f * std::log10 (10.0f - 9.0f * p.characterAmount) + 0.25f;
    }

    const auto w = p.octaveWeight;
    shapeFrame<Vector> (p, x, 2.0f, [w] (Vector v)
    {
        const auto rectified = 8.0f * tanhRational (abs (v) * 0.125f);
        const auto direct = 4.0f * tanhRational (v * 0.25f);
        return tanhRational (w * rectified + direct);
    });
    return x;
}

template <typename Vector>
StereoPair brokenValve (SkervanAudioProcessor& p, StereoPair x)
{
    // 0.5 at character 0, 0 at 1/3 and −1 at character 1, so the rectified feedback adds at low
    // character and subtracts at high.
    const auto feedbackWeight = 0.5f - 1.5f * p.characterAmount;
    auto& f = p.distortionFilters;
    // The last decimated output, stored below, passes through filter 0 and then filter 1, so the
    // feedback lags by one base-rate sample.
    const auto filtered = f[1].process (f[0].process (loadPair (p.valveFeedback)));
    x = x + abs (filtered) * feedbackWeight;

    shapeFrame<Vector> (p, x, 4.0f, [] (Vector v)
    {
        const auto half = 0.5f * v;
        const auto negative = 0.5f * (softClip (2.0f * v) + tanhRational (half * half * half));
        const auto bend = 1.5f * tanhRational ((v - 7.5f) / 1.5f);
        // Above 7.5 the positive half is bent down by 1.5 tanh((v − 7.5) / 1.5), which is zero at
        // 7.5, so the two pieces meet there.
        const auto turnDown = select (v > Vector::both (7.5f), bend, Vector());
        const auto positive = softClip (v) - turnDown;
        return select (v < Vector(), negative, positive);
    });

    storePair (p.valveFeedback, x);
    return x;
}

// Explicit instantiations of the nine memoryless curves for one vector type; metal gets its own in
// DistortionFilteredModes.cpp.
#define ZOLT_BUILD_CURVES(Vector)                                                                   \
    template StereoPair clip<Vector> (SkervanAudioProcessor&, StereoPair);                          \
    template StereoPair console<Vector> (SkervanAudioProcessor&, StereoPair);                       \
    template StereoPair fuzzMix<Vector> (SkervanAudioProcessor&, StereoPair);                       \
    template StereoPair tubeA<Vector> (SkervanAudioProcessor&, StereoPair);                         \
    template StereoPair tubeB<Vector> (SkervanAudioProcessor&, StereoPair);                         \
    template StereoPair tubeC<Vector> (SkervanAudioProcessor&, StereoPair);                         \
    template StereoPair fold<Vector> (SkervanAudioProcessor&, StereoPair);                          \
    template StereoPair octaveFuzz<Vector> (SkervanAudioProcessor&, StereoPair);                    \
    template StereoPair brokenValve<Vector> (SkervanAudioProcessor&, StereoPair);
// StereoPair always, and FrameVector as well where ZOLT_HAS_FRAME_VECTOR is set.
ZOLT_FOR_EACH_CURVE_VECTOR (ZOLT_BUILD_CURVES)
#undef ZOLT_BUILD_CURVES
} // namespace distortion
