// The distortion modes whose curves have no memory of their own (the envelope, bias or feedback
// they use is formed once per sample at the base rate).
#include "engine/dsp/PairSteps.h"
#include "engine/dsp/ShaperLanes.h"
#include "engine/stages/DistortionModes.h"

namespace distortion
{
namespace
{
using namespace lanes;

constexpr float ln5 = 1.60943791243f;

// "Console" and "Tube A" boost the negative half before the curve and undo it afterwards.
forcedinline StereoPair negativeBoost (StereoPair x, float character) noexcept
{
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

template <typename Lanes>
StereoPair clip (SkervanAudioProcessor& p, StereoPair x)
{
    const auto low = Lanes::both (0.6f * p.characterAmount - 0.8f);
    shapeFrame<Lanes> (p, x, 2.0f, [low] (Lanes v)
    {
        const auto high = Lanes::both (0.8f);
        return select (v < low, low, select (v < high, v, high));
    });
    return x;
}

template <typename Lanes>
StereoPair console (SkervanAudioProcessor& p, StereoPair x)
{
    const auto gains = negativeBoost (x, p.characterAmount);
    x = x * gains;
    auto e = loadPair (p.distortionEnvelope);
    e = e + ((abs (x) - 3.0f) * 0.5f - e) * p.distortionEnvelopeCoefficient;
    storePair (p.distortionEnvelope, e);
    // The envelope above 0 opens a dead band at the bottom of the positive half.
    const auto openings = perChannel<Lanes> (select (e > StereoPair(), e, StereoPair()));

    shapeFrame<Lanes> (p, x, 2.0f, [openings] (Lanes v)
    {
        const auto positive = interpolate (consoleCurve, stereo::clamp (v + 1.0f - openings, 0.0f, 14.0f));
        const auto bottom = Lanes::both (-1.0f);
        return select (v < bottom, bottom, select (v > Lanes(), positive, v));
    });

    return x / gains;
}

template <typename Lanes>
StereoPair fuzzMix (SkervanAudioProcessor& p, StereoPair x)
{
    auto e = pairstep::load (p.distortionEnvelope);
    const auto level = abs (x);
    e = select (level >= e, level, e + (level - e) * p.distortionEnvelopeCoefficient);
    pairstep::store (p.distortionEnvelope, e);

    const auto open = (1.0f - p.characterAmount) * e;
    const auto g = select (both (1.0f) < open, open, both (1.0f));
    // At g = 1 the step gives x exactly (x / 1 - 0), so the logarithm runs only when a lane opens.
    if (anyLane (g > both (1.0f)))
        x = x / g - shaperlanes::logOfPositive (g) / ln5;
    x = select (x < both (-2.0f), (-2.0f - x) * 10.0f - 2.0f, x);
    x = x * 0.5f;

    shapeFrame<Lanes> (p, x, 2.0f, [] (Lanes v) { return shaperlanes::tanhRational (1.5f * shaperlanes::polynomialClip<5> (v)); });
    return x;
}

template <typename Lanes>
StereoPair tubeA (SkervanAudioProcessor& p, StereoPair x)
{
    const auto gains = negativeBoost (x, p.characterAmount);
    x = x * gains;

    shapeFrame<Lanes> (p, x, 2.0f, [] (Lanes v)
    {
        return interpolate (tubeTransferCurve, stereo::clamp (302.0f - 38.23f * v, 0.0f, 3666.0f));
    });

    return x / gains;
}

template <typename Lanes>
StereoPair tubeB (SkervanAudioProcessor& p, StereoPair x)
{
    x = p.distortionFilters[0].process (x);

    const auto c = p.characterAmount;
    shapeFrame<Lanes> (p, x, 2.0f, [c] (Lanes v)
    {
        const auto half = 0.5f * v;
        const auto blend = 0.5f * (tanhRational (2.0f * v) + tanhRational (half * half * half));
        const auto positive = (1.0f - c) * blend + c * tanhRational (1.5f * v) / 1.5f;
        const auto negative = stereo::polynomialClip<3> (0.67f * v);
        return select (v > Lanes(), positive, negative);
    });
    return x;
}

template <typename Lanes>
StereoPair tubeC (SkervanAudioProcessor& p, StereoPair x)
{
    const auto depth = 0.8f - 0.8f * p.characterAmount;
    auto b = padeTanh (stereo::limit (-5.0f, 5.0f, x + 5.0f));
    b = padeTanh (p.distortionFilters[0].process (b));
    b = depth * p.distortionFilters[1].process (b);
    storePair (p.distortionEnvelope, b);

    const auto bias = perChannel<Lanes> (b);
    shapeFrame<Lanes> (p, x, 2.0f, [bias] (Lanes v)
    {
        v = v + 0.2f;
        const auto shaped = 0.5f * shaperlanes::tanhRational (2.0f * shaperlanes::tanhRational (v));
        v = select (v >= Lanes(), shaped, v);
        return shaperlanes::polynomialClip<3> (v - 0.0983686f + bias);
    });

    return x - shaperlanes::polynomialClip<3> (b);
}

template <typename Lanes>
StereoPair fold (SkervanAudioProcessor& p, StereoPair x)
{
    const auto c = p.characterAmount;
    const auto h = 0.5f * c;

    shapeFrame<Lanes> (p, x, 2.0f, [c, h] (Lanes v)
    {
        const auto argument = (1.0f - h) * softClip (v) + h * v;
        auto folded = sinLanes (argument);
        // Arguments this large only come from extreme drive; the library reduces them exactly.
        const auto far = inverse (abs (argument) < Lanes::both (stagemath::sinReductionLimit));
        if (anyLane (far))
            folded = replaceLanes (folded, far, argument, [] (float a) { return std::sin (a); });
        return c * folded + (1.0f - c) * asinLanes (folded) / 1.5f;
    });
    return x;
}

template <typename Lanes>
StereoPair octaveFuzz (SkervanAudioProcessor& p, StereoPair x)
{
    // The weight only changes with the character; the logarithm need not run every sample.
    if (p.characterAmount != p.octaveWeightCharacter)
    {
        p.octaveWeightCharacter = p.characterAmount;
        p.octaveWeight = 0.5f * std::log10 (10.0f - 9.0f * p.characterAmount) + 0.25f;
    }

    const auto w = p.octaveWeight;
    shapeFrame<Lanes> (p, x, 2.0f, [w] (Lanes v)
    {
        const auto rectified = 8.0f * tanhRational (abs (v) * 0.125f);
        const auto direct = 4.0f * tanhRational (v * 0.25f);
        return tanhRational (w * rectified + direct);
    });
    return x;
}

template <typename Lanes>
StereoPair brokenValve (SkervanAudioProcessor& p, StereoPair x)
{
    const auto feedbackWeight = 0.5f - 1.5f * p.characterAmount;
    auto& f = p.distortionFilters;
    const auto filtered = f[1].process (f[0].process (loadPair (p.valveFeedback)));
    x = x + abs (filtered) * feedbackWeight;

    shapeFrame<Lanes> (p, x, 4.0f, [] (Lanes v)
    {
        const auto half = 0.5f * v;
        const auto negative = 0.5f * (softClip (2.0f * v) + tanhRational (half * half * half));
        const auto bend = 1.5f * tanhRational ((v - 7.5f) / 1.5f);
        const auto turnDown = select (v > Lanes::both (7.5f), bend, Lanes());
        const auto positive = softClip (v) - turnDown;
        return select (v < Lanes(), negative, positive);
    });

    storePair (p.valveFeedback, x);
    return x;
}

#define ZOLT_BUILD_CURVES(Lanes)                                                                   \
    template StereoPair clip<Lanes> (SkervanAudioProcessor&, StereoPair);                          \
    template StereoPair console<Lanes> (SkervanAudioProcessor&, StereoPair);                       \
    template StereoPair fuzzMix<Lanes> (SkervanAudioProcessor&, StereoPair);                       \
    template StereoPair tubeA<Lanes> (SkervanAudioProcessor&, StereoPair);                         \
    template StereoPair tubeB<Lanes> (SkervanAudioProcessor&, StereoPair);                         \
    template StereoPair tubeC<Lanes> (SkervanAudioProcessor&, StereoPair);                         \
    template StereoPair fold<Lanes> (SkervanAudioProcessor&, StereoPair);                          \
    template StereoPair octaveFuzz<Lanes> (SkervanAudioProcessor&, StereoPair);                    \
    template StereoPair brokenValve<Lanes> (SkervanAudioProcessor&, StereoPair);
ZOLT_FOR_EACH_LANE_TYPE (ZOLT_BUILD_CURVES)
#undef ZOLT_BUILD_CURVES
} // namespace distortion
