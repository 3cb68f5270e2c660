/*
 * Checks the tone stage through a StageRig built for a sample rate, whose tone call takes a mode
 * number and a control position and redesigns the stage's filters. Some tests read the designed
 * coefficients straight after a tone call. Others feed noise through processToneStage sample by
 * sample and compare the output or the resample hold.
 */
#include "StageRig.h"

using stagetest::StageRig;

namespace
{
// Noise in [-0.5, 0.5). The fixed seed draws the same samples on every run, so a tolerance failure
// can be reproduced.
std::vector<float> noise (int n, int seed = 7)
{
    juce::Random random (seed);
    std::vector<float> v ((size_t) n);
    for (auto& x : v)
        x = random.nextFloat() - 0.5f;
    return v;
}
} // namespace

TEST (ToneStage, CornerFrequencies)
{
    const auto rate = 48000.0;
    const auto pi = juce::MathConstants<double>::pi;
    StageRig rig (rate);
    // Bound once as a reference, so each later tone call is seen through f.
    const auto& f = rig.p.toneFilters.design;

    rig.tone (0, 0.0f); // "High Cut": 999.2 Hz ... 19912 Hz
    EXPECT_NEAR (f.g, stagetest::onePoleFor (999.2, rate), 1.0e-5f);
    EXPECT_FLOAT_EQ (f.saturation, 4.0f);
    rig.tone (0, 1.0f);
    EXPECT_NEAR (rig.p.toneFilters.g.right(), stagetest::onePoleFor (19912.0, rate), 2.0e-4f);

    rig.tone (1, 0.0f); // "Low Cut": 8.18 Hz without resonance ... 8372 Hz, most resonant midway
    // Low Cut uses the prewarped tan (pi f / rate) coefficient. At 48 kHz, 8.1758 Hz gives about
    // 5.35e-4.
    EXPECT_NEAR (f.g, (float) std::tan (pi * 8.1758 / rate), 1.0e-7f);
    EXPECT_FLOAT_EQ (f.damping, 2.0f);
    rig.tone (1, 0.5f);
    // Damping 2 means no resonance. Midway it drops to 2 × (1 - 0.333) ≈ 1.334, and it is back at
    // 2 at the top.
    EXPECT_NEAR (f.damping, 2.0f * (1.0f - 0.333f), 1.0e-5f);
    rig.tone (1, 1.0f);
    EXPECT_NEAR (f.g, (float) std::tan (pi * 8372.0 / rate), 1.0e-4f);
    EXPECT_NEAR (f.damping, 2.0f, 1.0e-5f);

    rig.tone (4, 1.0f); // "Mid": +12 dB at 750 Hz
    // The boost is stored as gain minus one, so +12 dB gives 10^(12/20) - 1 ≈ 2.98.
    EXPECT_NEAR (rig.p.toneBiquads[0].design.wetGain, juce::Decibels::decibelsToGain (12.0f) - 1.0f, 1.0e-4f);
}

TEST (ToneStage, ResampleRateIsCappedOnlyBelowItsOwnRate)
{
    struct Case
    {
        double rate;
        float tone;
        float clock;
    };
    // Full position asks for about 35479 Hz, which holds at 44.1 kHz and above. At 32 kHz it is
    // capped to the rate itself, and position 0 gives about 554.4 Hz.
    const Case cases[] = {
        { 48000.0, 1.0f, 35479.0f }, { 96000.0, 1.0f, 35479.0f }, { 44100.0, 1.0f, 35479.0f },
        { 32000.0, 1.0f, 32000.0f }, { 48000.0, 0.0f, 554.4f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        StageRig rig (c.rate);
        rig.tone (5, c.tone);
        // resampleStep is the clock as a fraction of the sample rate, so step times rate gives the
        // clock in hertz.
        EXPECT_NEAR (rig.p.resampleStep * (float) c.rate, c.clock, 1.0f);
    }
}

TEST (ToneStage, TiltAndMidIdentities)
{
    // "Tilt" in the middle passes the signal unchanged; "Mid" in the middle is 3 tanh (x / 3).
    StageRig tilt;
    tilt.tone (2, 0.5f);
    StageRig mid;
    mid.tone (4, 0.5f);
    for (const auto x : noise (2000))
    {
        // The channels differ to show each is processed on its own. Scaling the left by 3 turns 3
        // tanh (x / 3) into 3 tanh (x).
        auto l = 3.0f * x, r = -x;
        tilt.p.processToneStage (l, r);
        EXPECT_NEAR (l, 3.0f * x, 2.0e-6f);
        EXPECT_NEAR (r, -x, 1.0e-6f);

        l = 3.0f * x;
        r = x;
        mid.p.processToneStage (l, r);
        EXPECT_NEAR (l, 3.0f * std::tanh (x), 1.0e-5f);
    }
}

TEST (ToneStage, ResampleHoldsBetweenClockTicks)
{
    StageRig rig;
    // 48000 / 554 ≈ 86.6 samples per tick.
    rig.tone (5, 0.0f); // 554 Hz: a new sample roughly every 87 samples
    int changes = 0;
    float last = 0.0f;
    for (const auto x : noise (48000))
    {
        auto l = x, r = x;
        rig.p.processToneStage (l, r);
        // With noise, consecutive held values almost never repeat, so each change marks one tick
        // of the clock over this one second.
        if (rig.p.resampleHold.left() != last)
            ++changes;
        last = rig.p.resampleHold.left();
    }
    EXPECT_NEAR (changes, 554, 2);
}
