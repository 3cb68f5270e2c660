// The distortion curves rewritten for speed against their previous kernels (kept word for word
// in PreviousShapers.cpp), on two processors set up alike. Where a kernel only re-arranges the
// work, every output must have the same bits; where it replaces a library function by a fast
// one, the bound is stated with the case.
#include <cstring>
#include <functional>

#include "PreviousShapers.h"
#include "StageRig.h"
#include "engine/vectorised/CurveKernels.h"
#include "engine/stages/DistortionModes.h"

using stagetest::StageRig;

namespace
{
// Tones, a swell and noise at a level, then silence, so that the states and envelopes see loud,
// quiet and decaying input. Each run of the signal brings its own generator, seeded alike, so that
// every run is the same signal whatever ran before it.
StereoPair signalAt (int n, float level, juce::Random& random)
{
    if (n >= 3000)
        return {};
    const auto t = (float) n / 48000.0f;
    const auto swell = 0.5f + 0.5f * std::sin (juce::MathConstants<float>::twoPi * 7.0f * t);
    const auto l = swell * (std::sin (juce::MathConstants<float>::twoPi * 220.0f * t) + 0.3f * std::sin (juce::MathConstants<float>::twoPi * 5100.0f * t))
                 + 0.05f * (random.nextFloat() - 0.5f);
    const auto r = swell * std::sin (juce::MathConstants<float>::twoPi * 331.0f * t + 1.0f) + 0.05f * (random.nextFloat() - 0.5f);
    return { level * l, level * r };
}

using Kernel = std::function<StereoPair (SkervanAudioProcessor&, previous::Shapers&, StereoPair)>;

// The largest difference between the two kernels over the signal at several levels, characters
// and drive amounts; the character also moves half way through, as modulation moves it.
float largestDifference (int mode, const Kernel& now, const Kernel& before)
{
    float largest = 0.0f;
    for (const auto level : { 0.02f, 1.0f, 6.0f, 60.0f })
        for (const auto character : { 0.0f, 0.37f, 0.5f, 1.0f })
            for (const auto drive : { 0.0f, 1.0f })
            {
                StageRig fresh, old;
                previous::Shapers own;
                for (auto* rig : { &fresh, &old })
                {
                    rig->drive (0, drive);
                    rig->p.bigFuzzMidGain = 46.0f;
                    rig->distortion (mode, character);
                }
                own.takeDesigns (old.p);

                juce::Random random (7);
                for (int n = 0; n < 4000; ++n)
                {
                    if (n == 1500)
                        for (auto* rig : { &fresh, &old })
                        {
                            rig->p.characterAmount = 1.0f - character;
                            rig->p.updateDistortionFilters();
                        }
                    const auto x = signalAt (n, level, random);
                    const auto a = now (fresh.p, own, x);
                    const auto b = before (old.p, own, x);
                    for (const auto& [u, v] : { std::pair { a.left(), b.left() }, std::pair { a.right(), b.right() } })
                    {
                        EXPECT_TRUE (std::isfinite (u));
                        largest = juce::jmax (largest, std::abs (u - v));
                    }
                }
            }
    return largest;
}

Kernel withoutShapers (StereoPair (*before) (SkervanAudioProcessor&, StereoPair))
{
    return [before] (SkervanAudioProcessor& p, previous::Shapers&, StereoPair x) { return before (p, x); };
}
} // namespace

TEST (ShaperKernels, LaneFunctionsGiveTheBitsOfTheOldOnes)
{
    const auto same = [] (StereoPair a, StereoPair b) { return std::memcmp (&a, &b, sizeof a) == 0; };
    for (double x = -12.0; x <= 12.0; x += 1.0e-4)
    {
        const auto v = StereoPair::both ((float) x);
        ASSERT_TRUE (same (curvekernels::tanhRational (v), vectormath::tanhRational (v))) << x;
        ASSERT_TRUE (same (curvekernels::polynomialClip<3> (v), stereo::polynomialClip<3> (v))) << x;
        ASSERT_TRUE (same (curvekernels::polynomialClip<5> (v), stereo::polynomialClip<5> (v))) << x;
    }
    for (const auto x : { 0.0f, -0.0f })
        ASSERT_TRUE (same (curvekernels::polynomialClip<5> (StereoPair::both (x)), stereo::polynomialClip<5> (StereoPair::both (x))));
}

// Over the range the envelope of "Fuzz Mix" uses (1 and up; a million is far beyond any drive),
// and at 1, where the step must give its input back exactly.
TEST (ShaperKernels, LogarithmStaysWithinItsBound)
{
    double largest = 0.0;
    for (double g = 1.0; g <= 1.0e6; g *= 1.000001)
    {
        const auto x = (float) g;
        largest = std::max (largest, std::abs ((double) curvekernels::logOfPositive (StereoPair::both (x)).left() - std::log ((double) x)));
    }
    EXPECT_LT (largest, 5.1e-7);
    const auto atOne = curvekernels::logOfPositive (StereoPair::both (1.0f)).left();
    EXPECT_EQ (std::memcmp (&atOne, "\0\0\0\0", 4), 0);
}

// "Fuzz Mix" with the fast logarithm: its step x / g - log (g) / ln 5 moves by at most
// 1e-6 / ln 5 (both logarithms are within 5.1e-7 of the exact one); the curve's slope is at most
// 1.5 * 2 and the interpolating and decimating filters pass a difference on with their gain (the
// sum of their impulse responses' magnitudes, under 4), and the envelope is not touched. 2e-5
// leaves room for that.
TEST (ShaperKernels, FuzzMixStaysWithinItsBound)
{
    const auto difference = largestDifference (2, [] (auto& p, auto&, auto x) { return distortion::fuzzMix (p, x); },
                                               [] (auto& p, auto&, auto x) { return previous::fuzzMix (p, x); });
    EXPECT_LT (difference, 2.0e-5f);
}

// The pair on its own, with and without asymmetry and output gain, at every kind of blend.
TEST (ShaperKernels, WaveshaperPairGivesItsPreviousBits)
{
    for (const auto asymmetry : { 0.0f, 0.1f, -0.4f, 1.5f })
        for (const auto gain : { 1.0f, 0.6f })
            for (const auto blend : { 0.0f, 0.25f, 1.0f })
            {
                WaveshaperPair now;
                now.setSampleRate (192000.0f);
                now.setup (gain, asymmetry, 17000.0f);
                previous::WaveshaperPair before;
                before.takeDesign (now.design);
                juce::Random random (7);
                for (int n = 0; n < 4000; ++n)
                {
                    const auto x = signalAt (n, 20.0f, random);
                    const auto a = now.process (x, blend), b = before.process (x, blend);
                    ASSERT_EQ (a.left(), b.left()) << asymmetry << " " << gain << " " << blend << " " << n;
                    ASSERT_EQ (a.right(), b.right()) << asymmetry << " " << gain << " " << blend << " " << n;
                }
            }
}

TEST (ShaperKernels, RearrangedKernelsGiveTheSameBits)
{
    struct Case
    {
        int mode;
        Kernel now, before;
    };
    const Case cases[] = {
        { 6, [] (auto& p, auto&, auto x) { return distortion::diodes (p, x); }, previous::diodes },
        { 7, [] (auto& p, auto&, auto x) { return distortion::bigFuzz (p, x); }, previous::bigFuzz },
        { 5, [] (auto& p, auto&, auto x) { return distortion::tubeC (p, x); }, withoutShapers (previous::tubeC) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "mode " << c.mode);
        EXPECT_EQ (largestDifference (c.mode, c.now, c.before), 0.0f);
    }
}
