// The left/right pairs must give exactly the bits of two scalar filters with the same set-up: the
// stages rely on it to replace one with the other.
#include <gtest/gtest.h>

#include "engine/vectorised/FilterPairs.h"
#include "engine/dsp/ChannelFilterSteps.h"

namespace
{
// A loud, busy signal: the biquad guards and the SVF saturation leave their linear range.
StereoPair inputAt (int n)
{
    const auto l = 3.0f * std::sin (0.05f * (float) n) + 0.5f * std::sin (1.3f * (float) n);
    const auto r = 2.0f * std::sin (0.031f * (float) n + 1.0f) - 0.7f * std::sin (2.1f * (float) n);
    return { l, r };
}

// The pair step takes both channels at once, and the scalar step is called once per channel index,
// left then right, each on its own filter state.
template <typename PairStep, typename ScalarStep>
void expectSameBits (PairStep&& pairStep, ScalarStep&& scalarStep)
{
    // 2000 samples let the filter states build up, so any difference that grows over time would
    // show.
    for (int n = 0; n < 2000; ++n)
    {
        const auto x = inputAt (n);
        const auto y = pairStep (x);
        const auto l = scalarStep (0, x.left());
        const auto r = scalarStep (1, x.right());
        // Exact float equality: the first sample whose bits differ stops the run.
        ASSERT_EQ (y.left(), l) << "sample " << n;
        ASSERT_EQ (y.right(), r) << "sample " << n;
    }
}
} // namespace

TEST (FilterPairs, BiquadPairMatchesTwoBiquads)
{
    // Each set-up is applied unchanged to the pair and to both scalar biquads, so all three start
    // from the same coefficients.
    const std::function<void (Biquad&)> setUps[] = {
        [] (Biquad& b) { b.setPeak (7000.0f, 0.5f, 3.0f); },
        [] (Biquad& b) { b.setFilter (900.0f, 0.75f, 2, true); },
        [] (Biquad& b) { b.setFilter (75.0f, 0.5f, 1, false); },
        [] (Biquad& b) { b.setFirstOrderShelf (8000.0f, -10.0f, false); },
        [] (Biquad& b) { b.setNotch (3000.0f, 2.0f); },
        [] (Biquad&) {}, // never set up: passes the input
    };

    for (const auto& setUp : setUps)
    {
        BiquadPair pair;
        Biquad scalar[2];
        // The sample rate is set before the set-up on both sides, in the same order.
        pair.setSampleRate (96000.0f);
        pair.setUp (setUp);
        for (auto& b : scalar)
        {
            b.setSampleRate (96000.0f);
            setUp (b);
        }
        // The scalar side runs channelstep::biquad, the per-channel step from
        // ChannelFilterSteps.h.
        expectSameBits ([&] (StereoPair x) { return pair.process (x); },
                        [&] (int c, float x) { return channelstep::biquad (scalar[c], x); });
    }
}

TEST (FilterPairs, SvfPairMatchesTwoSvfs)
{
    // Resonant, shelf and one-pole set-ups each take a different path through the filter.
    const std::function<void (SvfFilter&)> setUps[] = {
        [] (SvfFilter& f) { f.setResonant (2000.0f, 0.5f, 1.0f); },
        [] (SvfFilter& f) { f.setResonant (300.0f, 0.9f, -1.0f); },
        [] (SvfFilter& f) { f.setShelf (100.0f, 0.5f, 9.0f, 0.0f); },
        [] (SvfFilter& f) { f.setOnePole (1500.0f, 0.5f); },
        // Saturations that are powers of two scale by a product, the others by a quotient.
        [] (SvfFilter& f) { f.setResonant (5000.0f, 0.25f, 4.0f); },
        [] (SvfFilter& f) { f.setResonant (1200.0f, 0.0f, 10.0f); },
        [] (SvfFilter& f) { f.setOnePole (700.0f, 3.0f); },
    };

    for (const auto& setUp : setUps)
    {
        SvfPair pair;
        SvfFilter scalar[2];
        pair.setSampleRate (48000.0f);
        pair.setUp (setUp);
        for (auto& f : scalar)
        {
            f.setSampleRate (48000.0f);
            setUp (f);
        }
        expectSameBits (
            [&] (StereoPair x)
            {
                pair.process (x);
                // All four outputs are compared at once; the distinct weights keep one output's
                // error from standing in for another's.
                return pair.lowpassOut + pair.highpassOut * 0.5f + pair.shelfOut * 0.25f + pair.bandTimesDamping;
            },
            [&] (int c, float x)
            {
                auto& f = scalar[c];
                channelstep::svf (f, x);
                return f.lowpassOut + f.highpassOut * 0.5f + f.shelfOut * 0.25f + f.bandTimesDamping;
            });
    }
}

TEST (FilterPairs, OnePoleAndOversamplingPairsMatchTheirScalars)
{
    OnePolePair onePole;
    OnePoleFilter onePoles[2];
    // Same cutoff and rate on the pair and on both scalar filters.
    onePole.setCutoff (25.0f, 44100.0f);
    for (auto& f : onePoles)
        f.setCutoff (25.0f, 44100.0f);
    // Adding lowpassOut checks the stored output besides the returned sample.
    expectSameBits ([&] (StereoPair x) { return onePole.process (x) + onePole.lowpassOut; },
                    [&] (int c, float x) { return onePoles[c].processSample (x) + onePoles[c].lowpassOut; });

    // Both sides start from their default state with no set-up.
    OversamplingFilterPair oversampler;
    OversamplingFilter oversamplers[2];
    expectSameBits ([&] (StereoPair x) { return oversampler.processSample (x); },
                    [&] (int c, float x) { return oversamplers[c].processSample (x); });
}
