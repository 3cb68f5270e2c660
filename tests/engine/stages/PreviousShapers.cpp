// The distortion curves as they were before their kernels were rewritten for speed.
#include "PreviousShapers.h"
#include "engine/stages/DistortionModes.h"

namespace previous
{
using namespace distortion;
namespace
{
using namespace vectormath;

// Dividing a natural logarithm by this gives its base-5 logarithm, which is the form the fuzz step
// uses.
constexpr float ln5 = 1.60943791243f;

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

StereoPair fuzzMix (SkervanAudioProcessor& p, StereoPair x)
{
    // The envelope is kept as two plain floats on the processor, so it is loaded into a pair here
    // and stored back after each sample.
    auto e = loadPair (p.distortionEnvelope);
    const auto level = abs (x);
    // The envelope jumps up to a louder level at once and only decays by the coefficient. For
    // example, with e = 0.5, level 0.2 and coefficient 0.1, it becomes 0.47.
    e = select (level >= e, level, e + (level - e) * p.distortionEnvelopeCoefficient);
    storePair (p.distortionEnvelope, e);

    const auto open = (1.0f - p.characterAmount) * e;
    // g is max(1, (1 - character) * e). For example, character 0.5 and e = 4 give g = 2, so x
    // becomes x / 2 - log5(2).
    const auto g = select (both (1.0f) < open, open, both (1.0f));
    // At g = 1 the step gives x exactly (x / 1 - 0), so the logarithms run only when a lane opens.
    if (anyLane (g > both (1.0f)))
        x = x / g - StereoPair (std::log (g.left()), std::log (g.right())) / ln5;
    // Below -2 the slope turns to -10, folding the signal back. For example, -2.1 becomes 0.1 * 10
    // - 2 = -1.
    x = select (x < both (-2.0f), (-2.0f - x) * 10.0f - 2.0f, x);
    x = x * 0.5f;

    runFrame (p, x, [] (Frame& frame)
    {
        shapeAll (frame, 2.0f, [] (StereoPair v) { return tanhRational (1.5f * stereo::polynomialClip<5> (v)); });
    });
    return x;
}

StereoPair tubeC (SkervanAudioProcessor& p, StereoPair x)
{
    // Depth falls from 0.8 at character 0 to 0 at character 1, so full character removes the bias
    // entirely.
    const auto depth = 0.8f - 0.8f * p.characterAmount;
    // The bias is taken from x through two tanh stages and the two distortion filters. It is
    // stored in the envelope field.
    auto b = padeTanh (stereo::limit (-5.0f, 5.0f, x + 5.0f));
    b = padeTanh (p.distortionFilters[0].process (b));
    b = depth * p.distortionFilters[1].process (b);
    storePair (p.distortionEnvelope, b);

    const auto bias = perChannel (b);
    runFrame (p, x, [bias] (Frame& frame)
    {
        shapeAll (frame, 2.0f, [bias] (StereoPair v)
        {
            v = v + 0.2f;
            const auto shaped = 0.5f * tanhRational (2.0f * tanhRational (v));
            // Only the side at or above zero is squashed; negative values pass unchanged, which
            // makes the curve asymmetric.
            v = select (v >= StereoPair(), shaped, v);
            return stereo::polynomialClip<3> (v - 0.0983686f + bias);
        });
    });

    // The clipped bias is taken off the shaped output again.
    return x - stereo::polynomialClip<3> (b);
}

StereoPair diodes (SkervanAudioProcessor& p, Shapers& own, StereoPair x)
{
    const auto blend = p.characterAmount;
    auto& shaper = own.shapers[0];
    runFrame (p, x, [&] (Frame& frame)
    {
        // The limit is asymmetric: -30 below, 40 above.
        shapeAll (frame, 2.0f, [] (StereoPair v) { return stereo::limit (-30.0f, 40.0f, v); });
        for (auto& v : frame.v)
            v = shaper.process (v, blend);
    });
    return x;
}

StereoPair bigFuzz (SkervanAudioProcessor& p, Shapers& own, StereoPair x)
{
    const auto midGain = p.bigFuzzMidGain;
    auto& s = own.shapers;
    auto& f = p.distortionFilters;
    runFrame (p, x, [&] (Frame& frame)
    {
        for (auto& v : frame.v)
        {
            // Blend 0 makes each shaper a pure tanh.
            const auto shaped = s[0].process (2.0f * v + 0.1f, 0.0f) - 0.08875f;
            const auto low1 = f[0].process (shaped);
            const auto low2 = f[1].process (low1);
            const auto high = shaped - low1;
            // The bands are high, mid (low1 - low2) and low2. With a midGain of 1, they sum back
            // to shaped exactly.
            v = s[1].process ((low1 - low2) * midGain + high + low2, 0.0f);
        }
    });
    return x;
}

} // namespace previous
