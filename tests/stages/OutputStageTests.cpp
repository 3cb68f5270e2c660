/*
 * Drives the processor's output stage one sample or one block at a time through OutputRig, which
 * presets full wet, unit level and fixed cleanup frequencies. The tests check the wet and dry mix
 * with phase and level, and the two clip modes on a steady overdrive. They also check a limiter
 * pass whose reduction begins before a peak and keeps its buffer size, and the cleanup filters'
 * settings at their extremes.
 */
#include "StageRig.h"

using stagetest::StageRig;

namespace
{
// The output stage with the cleanup at rest, fed a pair; returns the result.
struct OutputRig : StageRig
{
    OutputRig()
    {
        p.effectOn = true;
        p.outputLevel = 1.0f;
        p.mixSquared = 1.0f;
        p.cleanupMudFrequency = 300.0f;
        p.cleanupShrillFrequency = 11000.0f;
        p.updateCleanupFilters();
    }

    // processOutputStage writes l and r in place, so the returned pair is the stage's output; dry
    // defaults to silence.
    std::pair<float, float> run (float l, float r, float dryL = 0.0f, float dryR = 0.0f)
    {
        p.processOutputStage (l, r, dryL, dryR);
        return { l, r };
    }
};
} // namespace

TEST (OutputStage, MixAndPhase)
{
    const auto signal = test::sine (48000.0, 1000.0, 2000, 0.5f, 1);
    OutputRig full, inverted, half, dryOnly;
    inverted.p.phaseInverted = true;
    half.p.mixSquared = 0.25f;
    dryOnly.p.mixSquared = 0.0f;
    dryOnly.p.phaseInverted = true;
    dryOnly.p.outputLevel = 0.5f;

    for (int i = 0; i < signal.getNumSamples(); ++i)
    {
        const auto wet = signal.getSample (0, i);
        const auto dry = 0.3f;
        const auto [fl, fr] = full.run (wet, wet, dry, dry);
        // At full mix the dry part has no weight, so inversion gives exactly the negated output.
        EXPECT_EQ (inverted.run (wet, wet, dry, dry).first, -fl);              // the inverted wet signal
        // mixSquared 0.25 weights dry by 1 - 0.25 = 0.75 and adds a quarter of the full-mix
        // output.
        EXPECT_NEAR (half.run (wet, wet, dry, dry).first, 0.75f * dry + 0.25f * fl, 1.0e-6f);
        // Only dry passes at mix 0, scaled by the 0.5 level and not inverted: the right input -dry
        // comes out as -0.5 * dry.
        EXPECT_FLOAT_EQ (dryOnly.run (wet, wet, dry, -dry).second, -0.5f * dry); // dry times the level
    }
}

TEST (OutputStage, ClipModesOnDcAndPeaks)
{
    // A constant 2 settles at 0.98 in mode 1 and at 1.0 in mode 2, never above on the way.
    for (const auto& [mode, settle] : { std::pair { 1, 0.98f }, std::pair { 2, 1.0f } })
    {
        OutputRig rig;
        rig.p.currentOutputMode = mode;
        float y = 0.0f;
        for (int i = 0; i < 50; ++i)
        {
            y = rig.run (2.0f, -2.0f).first;
            EXPECT_LE (std::abs (y), settle + 1.0e-6f);
        }
        EXPECT_NEAR (y, settle, 1.0e-5f);
        EXPECT_NEAR (rig.run (2.0f, -2.0f).second, -settle, 1.0e-5f);
    }
}

TEST (OutputStage, LimiterOnDcAndOnALonePeak)
{
    const auto rate = 48000.0;
    StageRig rig (rate);
    juce::AudioBuffer<float> dc (2, 512);
    dc.clear();
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (dc.getWritePointer (c), 2.0f, 512);
    rig.p.runLimiterPass (dc, 512);
    for (int i = 0; i < 512; ++i)
        EXPECT_FLOAT_EQ (dc.getSample (0, i), 0.98f); // held at 2, halved to 1, clamped

    // A lone 2.0 at index 100 on a steady 0.5: that sample is halved (and clamped); going back
    // from it the divisor falls by max (1/192, 2/101) per sample, so the reduction starts about
    // 50 samples before the peak.
    StageRig fresh (rate);
    juce::AudioBuffer<float> peak (2, 512);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (peak.getWritePointer (c), 0.5f, 512);
    peak.setSample (0, 100, 2.0f);
    fresh.p.runLimiterPass (peak, 512);
    // max (0.0052, 0.0198) = 0.0198: ten samples back the divisor is 2 - 0.198 = 1.802, so 0.5
    // becomes about 0.2775.
    const auto step = juce::jmax (1.0f / 192.0f, 2.0f / 101.0f);
    EXPECT_FLOAT_EQ (peak.getSample (0, 100), 0.98f);
    // The quiet channel 1 is expected to share the reduction caused by the channel-0 peak.
    for (const auto back : { 10, 30, 50 })
        EXPECT_NEAR (peak.getSample (1, 100 - back), 0.5f / (2.0f - (float) back * step), 1.0e-5f);
    // Here 52 * 0.0198 = 1.03, so the divisor is down to 1 and the sample passes untouched.
    EXPECT_FLOAT_EQ (peak.getSample (1, 100 - 52), 0.5f);
    EXPECT_FLOAT_EQ (peak.getSample (0, 0), 0.5f);

    // A signal that never exceeds 0.98 comes out unchanged.
    StageRig quiet (rate);
    auto sine = test::sine (rate, 440.0, 512, 0.9f);
    const auto original = sine;
    quiet.p.runLimiterPass (sine, 512);
    for (int i = 0; i < 512; ++i)
        EXPECT_EQ (sine.getSample (0, i), original.getSample (0, i));
}

TEST (OutputStage, LimiterTakesAnyBlockLengthWithoutAllocating)
{
    test::Harness host (48000.0, 64);
    auto& p = host.processor;
    // Lengths from 0 up to 1000, beyond the prepared 64, must all leave this size as it is.
    const auto capacity = p.limiterGainBuffer.size();
    for (const auto length : { 0, 1, 63, 64, 65, 1000 })
    {
        juce::AudioBuffer<float> block (2, juce::jmax (1, length));
        block.clear();
        if (length > 0)
            block.setSample (0, length - 1, 3.0f);
        p.runLimiterPass (block, length);
        EXPECT_EQ (p.limiterGainBuffer.size(), capacity);
        for (int i = 0; i < length; ++i)
            EXPECT_LE (std::abs (block.getSample (0, i)), 0.98f);
    }
    host.prepareToPlay(); // a new preparation with a shorter block keeps the longer buffer
    p.prepareToPlay (48000.0, 32);
    EXPECT_EQ (p.limiterGainBuffer.size(), capacity);
}

TEST (OutputStage, CleanupCorners)
{
    const auto rate = 48000.0;
    OutputRig rig;
    auto& p = rig.p;

    p.cleanupMudAmount = 0.0f;
    p.cleanupShrillAmount = 0.0f;
    p.updateCleanupFilters();
    EXPECT_NEAR (p.mudHighpass.coefficient.left(), stagetest::onePoleFor (20.0, rate), 1.0e-7f);
    EXPECT_NEAR (p.shrillLowpass.coefficient.right(), stagetest::onePoleFor (18000.0, rate), 1.0e-5f);
    EXPECT_FLOAT_EQ (p.mudPeak.wet.left(), 0.0f);
    EXPECT_FLOAT_EQ (p.shrillPeak.wet.right(), 0.0f);

    p.cleanupMudAmount = 1.0f;
    p.cleanupMudFrequency = 600.0f;
    p.cleanupShrillAmount = 1.0f;
    p.cleanupShrillFrequency = 6000.0f;
    p.updateCleanupFilters();
    // At 600 Hz and full amount the highpass is at 218 Hz, the lowpass at 18000 - 8004 = 9996 Hz,
    // and the peaks at -6 and -9 dB, stored as gain minus one.
    EXPECT_NEAR (p.mudHighpass.coefficient.right(), stagetest::onePoleFor (218.0, rate), 1.0e-6f);
    EXPECT_NEAR (p.shrillLowpass.coefficient.left(), stagetest::onePoleFor (18000.0 - 12000.0 * 0.667, rate), 1.0e-5f);
    EXPECT_NEAR (p.mudPeak.wet.right(), juce::Decibels::decibelsToGain (-6.0f) - 1.0f, 1.0e-5f);
    EXPECT_NEAR (p.shrillPeak.wet.left(), juce::Decibels::decibelsToGain (-9.0f) - 1.0f, 1.0e-5f);
}
