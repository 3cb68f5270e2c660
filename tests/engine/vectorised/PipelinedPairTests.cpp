// The chains that step biquad pairs skewed on registers must give exactly the bits of the pairs
// stepped one after another, in every form a pair can be in (two-pole, one-pole, not ready) and
// when a pair changes form between frames.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/vectorised/FrameKneeShaper.h"
#include "engine/vectorised/PipelinedPairs.h"

namespace
{
std::uint32_t bitsOf (float x)
{
    std::uint32_t bits;
    std::memcpy (&bits, &x, sizeof (bits));
    return bits;
}

// Loud and busy: sums far beyond the guards' linear range, quiet stretches where the short
// pieces suffice, and a few non-finite values.
StereoPair inputAt (int n)
{
    if (n == 700)
        return { std::numeric_limits<float>::quiet_NaN(), 1.0f };
    if (n == 1300)
        return { -0.5f, std::numeric_limits<float>::infinity() };

    const auto loud = (n / 256) % 3 == 1 ? 12.0f : 0.4f;
    const auto l = loud * std::sin (0.05f * (float) n) + 0.5f * loud * std::sin (1.3f * (float) n);
    const auto r = loud * std::sin (0.031f * (float) n + 1.0f) - 0.3f * loud * std::sin (2.1f * (float) n);
    return { l, r };
}

void expectSameBits (StereoPair a, StereoPair b, int n)
{
    ASSERT_EQ (bitsOf (a.left()), bitsOf (b.left())) << "sub-sample " << n;
    ASSERT_EQ (bitsOf (a.right()), bitsOf (b.right())) << "sub-sample " << n;
}

using BiquadSetUp = std::function<void (Biquad&)>;

const BiquadSetUp shelf = [] (Biquad& b) { b.setFirstOrderShelf (8000.0f, -10.0f, false); };
const BiquadSetUp lowPeak = [] (Biquad& b) { b.setPeak (105.0f, 4.0f, 5.0f); };
const BiquadSetUp highPeak = [] (Biquad& b) { b.setPeak (4898.0f, 1.0f, 9.0f); };
const BiquadSetUp cutPeak = [] (Biquad& b) { b.setPeak (6836.85f, 0.5f, -4.5f); };
const BiquadSetUp lowpass = [] (Biquad& b) { b.setFilter (900.0f, 0.75f, 2, true); };
const BiquadSetUp firstOrderHighpass = [] (Biquad& b) { b.setFilter (50.0f, 0.5f, 1, false); };
const BiquadSetUp notSetUp = [] (Biquad&) {};

void prepare (BiquadPair& f, const BiquadSetUp& setUp)
{
    f.setSampleRate (192000.0f);
    f.setUp (setUp);
}

// The chain under test and its reference get the same set-ups: prepared for the first half, then
// for the second half a new set-up that keeps the states, as the control tick's updates do.
template <size_t n>
void setUpAlike (BiquadPair (&chain)[n], BiquadPair (&reference)[n], const BiquadSetUp (&setUps)[n], bool firstHalf)
{
    for (size_t i = 0; i < n; ++i)
    {
        if (firstHalf)
        {
            prepare (chain[i], setUps[i]);
            prepare (reference[i], setUps[i]);
        }
        else
        {
            chain[i].setUp (setUps[i]);
            reference[i].setUp (setUps[i]);
        }
    }
}
// A thousand frames of the input (scaled by gain) through the chain under test, whole frames at a
// time, and through the reference, one sub-sample at a time: the same bits are wanted.
template <typename Chain, typename Reference>
void expectFramesAlike (int half, float gain, Chain&& runChain, Reference&& runReference)
{
    for (int frame = 0; frame < 1000; ++frame)
    {
        const auto n0 = 4 * (frame + 1000 * half);
        StereoPair v[4], expected[4];
        for (int k = 0; k < 4; ++k)
            v[k] = expected[k] = gain * inputAt (n0 + k);

        runChain (v);
        for (auto& x : expected)
            x = runReference (x);

        for (int k = 0; k < 4; ++k)
            expectSameBits (v[k], expected[k], n0 + k);
    }
}
} // namespace

TEST (PipelinedPairs, TanhOnAllLanesGivesEachLaneTheStereoTanh)
{
    // Magnitudes on both sides of each piece's border, mixed in every way across the lanes.
    const float values[] = { 0.0f, -0.0f, 1.0e-30f, 0.03f, -0.0624f, 0.0625f, -0.3f, 0.6249f, 0.625f, -0.625f,
                             2.0f, -9.5f, 10.0f, 40.0f, -1.0e9f, std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN() };
    constexpr int count = (int) std::size (values);
    for (int i = 0; i < count * count * count * count; i += 7)
    {
        const float in[4] = { values[i % count], values[(i / count) % count], values[(i / (count * count)) % count],
                              values[(i / (count * count * count)) % count] };
#if ZOLT_STEREO_PAIR_SSE2
        alignas (16) float out[4];
        _mm_store_ps (out, stereo::tanhOnLanes<15> (_mm_loadu_ps (in)));
        for (int lane = 0; lane < 4; ++lane)
            ASSERT_EQ (bitsOf (out[lane]), bitsOf (stereo::tanh (StereoPair::both (in[lane])).left())) << in[lane];
#else
        (void) in;
#endif
    }
}

TEST (PipelinedPairs, ChainOfThreeMatchesThePairsOneAfterAnother)
{
    // Each row: the three set-ups for the first half of the run, then for the second half, so
    // that the states also pass between the register form and the pairs' own steps.
    struct Case
    {
        BiquadSetUp first[3], second[3];
    };
    const Case cases[] = {
        { { shelf, lowPeak, highPeak }, { shelf, lowPeak, highPeak } },
        { { shelf, lowPeak, highPeak }, { shelf, lowPeak, firstOrderHighpass } },
        { { lowpass, firstOrderHighpass, highPeak }, { lowpass, cutPeak, highPeak } },
        { { notSetUp, lowPeak, highPeak }, { lowpass, lowPeak, highPeak } },
        { { shelf, notSetUp, highPeak }, { shelf, notSetUp, highPeak } },
    };

    // With the shaper set up its bounded output feeds the filters; without, it passes the loud
    // input on, which drives the guards into all their pieces.
    for (const auto shaperReady : { true, false })
    for (const auto& c : cases)
    {
        BiquadPair chain[3], reference[3];
        WaveshaperPair chainShaper, referenceShaper;
        for (auto* shaper : { &chainShaper, &referenceShaper })
        {
            shaper->setSampleRate (192000.0f);
            if (shaperReady)
                shaper->setup (0.6f, 0.1f, 17000.0f);
        }

        for (int half = 0; half < 2; ++half)
        {
            setUpAlike (chain, reference, half == 0 ? c.first : c.second, half == 0);

            expectFramesAlike (half, 1.0f, [&] (StereoPair (&v)[4])
            {
                FrameKneeShaper knee;
                knee.load (chainShaper);
                pipelined::runChainOfThree (v, knee, chain[0], 1.5f, chain[1], chain[2]);
                knee.store (chainShaper);
            },
            [&] (StereoPair x)
            {
                return reference[2].process (reference[1].process (1.5f * reference[0].process (referenceShaper.process (x, 1.0f))));
            });
        }
    }
}

TEST (PipelinedPairs, TwoPoleThenOnePoleMatchesThePairsOneAfterAnother)
{
    struct Case
    {
        BiquadSetUp first[2], second[2];
    };
    const Case cases[] = {
        { { cutPeak, firstOrderHighpass }, { cutPeak, firstOrderHighpass } },
        { { cutPeak, firstOrderHighpass }, { cutPeak, lowpass } },
        { { firstOrderHighpass, firstOrderHighpass }, { cutPeak, firstOrderHighpass } },
        { { notSetUp, firstOrderHighpass }, { cutPeak, notSetUp } },
    };

    for (const auto& c : cases)
    {
        BiquadPair chain[2], reference[2];
        for (int half = 0; half < 2; ++half)
        {
            setUpAlike (chain, reference, half == 0 ? c.first : c.second, half == 0);

            expectFramesAlike (half, 4.0f,
                               [&] (StereoPair (&v)[4]) { pipelined::runTwoPoleThenOnePole (chain[0], chain[1], v); },
                               [&] (StereoPair x) { return reference[1].process (reference[0].process (x)); });
        }
    }
}

TEST (PipelinedPairs, KneeShaperMatchesTheWaveshaperPairAtBlendOne)
{
    // Asymmetric (two slopes), symmetric (unit slopes) and never set up (passes its input).
    const std::function<void (WaveshaperPair&)> setUps[] = {
        [] (WaveshaperPair& s) { s.setup (0.6f, 0.1f, 17000.0f); },
        [] (WaveshaperPair& s) { s.setup (1.0f, 0.0f, 10000.0f); },
        [] (WaveshaperPair& s) { s.setup (2.0f, -0.4f, 3000.0f); },
        [] (WaveshaperPair&) {},
    };
    // Around the table's end (|u| near 7.5), signed zeros and non-finite values among loud and
    // quiet ones.
    const float specials[] = { 7.4999f, -7.5f, 7.5075f, 1.0e6f, -0.0f, 0.0f,
                               std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN() };

    for (const auto& setUp : setUps)
    {
        WaveshaperPair kernelShaper, reference;
        for (auto* s : { &kernelShaper, &reference })
        {
            s->setSampleRate (192000.0f);
            setUp (*s);
        }

        for (int frame = 0; frame < 2000; ++frame)
        {
            FrameKneeShaper knee;
            knee.load (kernelShaper);
            for (int k = 0; k < 4; ++k)
            {
                const auto n = 4 * frame + k;
                auto x = 3.0f * inputAt (n);
                if (n % 97 == 0)
                    x = { specials[(n / 97) % std::size (specials)], -specials[(n / 97 + 3) % std::size (specials)] };
                expectSameBits (knee.step (x), reference.process (x, 1.0f), n);
            }
            knee.store (kernelShaper);
        }
    }
}
