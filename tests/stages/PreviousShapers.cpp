// The distortion curves as they were before their kernels were rewritten for speed.
#include "PreviousShapers.h"
#include "engine/stages/DistortionModes.h"

namespace previous
{
using namespace distortion;
namespace
{
using namespace lanes;

constexpr float ln5 = 1.60943791243f;

// "Console" and "Tube A" boost the negative half before the curve and undo it afterwards.
forcedinline StereoPair negativeBoost (StereoPair x, float character) noexcept
{
    // Negative lanes get 1 + 3 * character, e.g. 2.5 at character 0.5; zero and positive lanes get
    // 1.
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
    // An odd numerator over an even denominator keeps the result odd in x and maps 0 to 0.
    const auto numerator = x * (135135.0f + x2 * (17325.0f + x2 * (378.0f + x2)));
    const auto denominator = 135135.0f + x2 * (62370.0f + x2 * (3150.0f + 28.0f * x2));
    return numerator / denominator;
}
} // namespace

StereoPair fuzzMix (SkervanAudioProcessor& p, StereoPair x)
{
    // The envelope persists in p.distortionEnvelope: it jumps up to a higher level at once,
    // otherwise moves toward it by distortionEnvelopeCoefficient.
    auto e = loadPair (p.distortionEnvelope);
    const auto level = abs (x);
    e = select (level >= e, level, e + (level - e) * p.distortionEnvelopeCoefficient);
    storePair (p.distortionEnvelope, e);

    // Character 0.5 with envelope 4 gives open 2, so g = 2 and x becomes x / 2 - ln 2 / ln 5,
    // about x / 2 - 0.431.
    const auto open = (1.0f - p.characterAmount) * e;
    const auto g = select (both (1.0f) < open, open, both (1.0f));
    // At g = 1 the step gives x exactly (x / 1 - 0), so the logarithms run only when a lane opens.
    if (anyLane (g > both (1.0f)))
        x = x / g - StereoPair (std::log (g.left()), std::log (g.right())) / ln5;
    // Below -2 the excess is reflected and steepened: -2.1 gives 0.1 * 10 - 2 = -1.
    x = select (x < both (-2.0f), (-2.0f - x) * 10.0f - 2.0f, x);
    x = x * 0.5f;

    runFrame (p, x, [] (Frame& frame)
    {
        shapeAll (frame, 2.0f, [] (StereoPair v) { return tanhRational (1.5f * stereo::polynomialClip<5> (v)); });
    });
    return x;
}

StereoPair tubeB (SkervanAudioProcessor& p, StereoPair x)
{
    x = p.distortionFilters[0].process (x);

    const auto c = p.characterAmount;
    runFrame (p, x, [c] (Frame& frame)
    {
        shapeAll (frame, 2.0f, [c] (StereoPair v)
        {
            const auto half = 0.5f * v;
            const auto blend = 0.5f * (tanhRational (2.0f * v) + tanhRational (half * half * half));
            const auto positive = (1.0f - c) * blend + c * tanhRational (1.5f * v) / 1.5f;
            const auto negative = stereo::polynomialClip<3> (0.67f * v);
            // Only strictly positive lanes take the tanh blend, which character moves toward tanh
            // (1.5v) / 1.5; zero and negative lanes take polynomialClip<3> of 0.67 * v.
            return select (v > StereoPair(), positive, negative);
        });
    });
    return x;
}

StereoPair tubeC (SkervanAudioProcessor& p, StereoPair x)
{
    // depth falls from 0.8 at character 0 to 0 at character 1, where the bias path adds nothing.
    const auto depth = 0.8f - 0.8f * p.characterAmount;
    // x + 5 is limited to -5..5, so every input at or above 0 enters the bias path as 5.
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
            // After the 0.2 shift, lanes at or above zero take the double tanh; negative lanes
            // pass on unshaped.
            v = select (v >= StereoPair(), shaped, v);
            return stereo::polynomialClip<3> (v - 0.0983686f + bias);
        });
    });

    return x - stereo::polynomialClip<3> (b);
}

StereoPair fold (SkervanAudioProcessor& p, StereoPair x)
{
    const auto c = p.characterAmount;
    const auto h = 0.5f * c;

    runFrame (p, x, [c, h] (Frame& frame)
    {
        shapeAll (frame, 2.0f, [c, h] (StereoPair v)
        {
            const auto argument = (1.0f - h) * softClip (v) + h * v;
            auto folded = sinLanes (argument);
            // Arguments this large only come from extreme drive; the library reduces them exactly.
            const auto far = inverse (abs (argument) < both (stagemath::sinReductionLimit));
            if (anyLane (far))
                folded = replaceLanes (folded, far, argument, [] (float a) { return std::sin (a); });
            return c * folded + (1.0f - c) * asinLanes (folded) / 1.5f;
        });
    });
    return x;
}

StereoPair octaveFuzz (SkervanAudioProcessor& p, StereoPair x)
{
    // The weight only changes with the character; the logarithm need not run every sample.
    if (p.characterAmount != p.octaveWeightCharacter)
    {
        p.octaveWeightCharacter = p.characterAmount;
        // Character 0 gives 0.5 * log10 (10) + 0.25 = 0.75; character 1 gives 0.5 * log10 (1) +
        // 0.25 = 0.25.
        p.octaveWeight = 0.5f * std::log10 (10.0f - 9.0f * p.characterAmount) + 0.25f;
    }

    const auto w = p.octaveWeight;
    runFrame (p, x, [w] (Frame& frame)
    {
        shapeAll (frame, 2.0f, [w] (StereoPair v)
        {
            // This term depends only on |v|, so it is the same for both signs; the direct term
            // keeps the sign of v.
            const auto rectified = 8.0f * tanhRational (abs (v) * 0.125f);
            const auto direct = 4.0f * tanhRational (v * 0.25f);
            return tanhRational (w * rectified + direct);
        });
    });
    return x;
}

StereoPair diodes (SkervanAudioProcessor& p, Shapers& own, StereoPair x)
{
    const auto blend = p.characterAmount;
    auto& shaper = own.shapers[0];
    runFrame (p, x, [&] (Frame& frame)
    {
        // The asymmetric -30..40 limit runs over the whole frame first; then each value goes
        // through shaper 0 with the character as blend.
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
            const auto shaped = s[0].process (2.0f * v + 0.1f, 0.0f) - 0.08875f;
            // The three bands are low2, low1 - low2 scaled by bigFuzzMidGain, and shaped - low1;
            // at midGain 1 they add back to shaped.
            const auto low1 = f[0].process (shaped);
            const auto low2 = f[1].process (low1);
            const auto high = shaped - low1;
            v = s[1].process ((low1 - low2) * midGain + high + low2, 0.0f);
        }
    });
    return x;
}

StereoPair deltaCrush (SkervanAudioProcessor& p, StereoPair x)
{
    auto& f = p.distortionFilters;
    const auto divisor = 0.5f * p.driveGain + 0.5f;
    x = 0.5f * f[0].process (x / divisor);

    runFrame (p, x, [&p, &f] (Frame& frame)
    {
        const auto halfLevels = 0.5f * p.crushLevels;
        const auto outputScale = 4.0f / p.crushLevels;
        StereoPair output (p.deltaOutput[0], p.deltaOutput[1]);

        for (auto& v : frame.v)
        {
            // One clock for both channels.
            if (p.deltaPhase >= 1.0f)
            {
                // The remainder over 1 is carried: phase 1.2 with step 0.3 goes to 0.5, keeping
                // the tick rate exact on average.
                p.deltaPhase += p.deltaStep - 1.0f;
                const float in[2] = { v.left(), v.right() };
                for (int c = 0; c < 2; ++c)
                {
                    const auto u = safeClamp (2.0f * in[c], -1.0f, 1.0f) * halfLevels;
                    // With 16 levels, input 0.25 gives u = 0.5 * 8 = 4 and target 68 on a 0..127
                    // scale centred on 64.
                    const auto target = juce::jlimit (0, 127, (int) std::nearbyint (u) + 64);
                    auto& counter = p.deltaCounter[c];
                    const auto previous = counter;
                    // One step toward the target per tick, and down one when equal, so a steady
                    // input makes the counter alternate between the target and one below it.
                    counter = juce::jlimit (0, 127, target > counter ? counter + 1 : counter - 1);
                    // The output uses the counter before this step: 68 with 16 levels gives (68 -
                    // 64) * 4 / 16 = 1.
                    p.deltaOutput[c] = juce::jlimit (-1.5f, 1.5f, (float) (previous - 64) * outputScale);
                }
                output = StereoPair (p.deltaOutput[0], p.deltaOutput[1]);
            }
            else
            {
                p.deltaPhase += p.deltaStep;
            }

            v = f[2].process (f[3].process (output));
        }
    });

    return f[1].process (x);
}
} // namespace previous
