/*
 * Tests the processor's audio callback through test::Harness, checking five behaviours. With the
 * effect disabled, audio passes bit for bit at several block lengths, and a mono input reaches
 * both outputs. Meter peaks hold their maximum until meterPeaksRead is set. A host rate change
 * without preparation is handled, and empty blocks and blocks longer than the prepared size are
 * covered. Each test builds its own Harness, sets parameters by id with set, then feeds buffers
 * through process, optionally with a block length. The noise and identical helpers give a seeded,
 * repeatable signal and a bitwise comparison of one channel against another.
 */
#include <gtest/gtest.h>

#include "ProcessorHarness.h"

namespace
{
// Fills every channel with uniform noise in [-amplitude, amplitude), drawn channel after channel
// from one seeded generator, so the same seed yields the same buffer each time.
juce::AudioBuffer<float> noise (int channels, int numSamples, float amplitude = 0.5f, int seed = 1)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (channels, numSamples);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (c, i, amplitude * (2.0f * random.nextFloat() - 1.0f));
    return buffer;
}

// Compares raw float bits rather than values, so -0.0 against 0.0 counts as different. The length
// comes from a alone, so b must have at least as many samples.
bool identical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int channelA, int channelB)
{
    return std::memcmp (a.getReadPointer (channelA), b.getReadPointer (channelB),
                        sizeof (float) * (size_t) a.getNumSamples())
           == 0;
}
} // namespace

TEST (AudioCallback, EffectOffPassesAudioBitExactly)
{
    // Block lengths cover a single sample, an odd length, exactly the prepared 512, and one longer
    // than it.
    for (auto block : { 1, 37, 512, 2000 })
    {
        SCOPED_TRACE (block);
        test::Harness host (48000.0, 512);
        // The gain, gate and stereo settings below are non-neutral on purpose: with the effect
        // disabled, any of them leaking into the output would break bit-exactness.
        host.set ("effectEnabled", 0.0f);
        host.set ("inputGain", 6.0f);
        host.set ("outputGain", -12.0f);
        host.set ("gateEnabled", 1.0f);
        host.set ("stereoMode", 1.0f);

        const auto input = noise (2, 4000);
        auto buffer = input;
        host.process (buffer, block);
        EXPECT_TRUE (identical (buffer, input, 0, 0));
        EXPECT_TRUE (identical (buffer, input, 1, 1));

        // The meters still run and show equal input and output peaks.
        EXPECT_GT (host.processor.meterPeaks[0].load(), 0.4f);
        // Slots 0 and 1 are compared with slots 2 and 3, channel by channel; equality means the
        // bypassed audio reaches both meter sides unchanged.
        EXPECT_EQ (host.processor.meterPeaks[0].load(), host.processor.meterPeaks[2].load());
        EXPECT_EQ (host.processor.meterPeaks[1].load(), host.processor.meterPeaks[3].load());
    }
}

TEST (AudioCallback, MonoInputIsCopiedToBothOutputs)
{
    // The harness is built so that the processor has one input channel, as asserted below. The
    // buffer still has two channels, so channel 1's own noise must be replaced by channel 0's.
    test::Harness host (48000.0, 256, true, 1);
    ASSERT_EQ (host.processor.getTotalNumInputChannels(), 1);
    host.set ("effectEnabled", 0.0f);

    auto input = noise (2, 1000);
    auto buffer = input;
    host.process (buffer);
    EXPECT_TRUE (identical (buffer, input, 0, 0));
    EXPECT_TRUE (identical (buffer, input, 1, 0));
}

TEST (AudioCallback, PublishedDefaults)
{
    test::Harness host;
    // Fifty milliseconds of processing lets the control ticks publish these values before they are
    // read.
    host.run (0.05);
    auto& p = host.processor;
    EXPECT_NEAR (p.driveModDisplay.current.load(), 0.666f, 1.0e-5f);
    EXPECT_NEAR (p.toneModDisplay.current.load(), 0.5f, 1.0e-6f);
    EXPECT_NEAR (p.feedbackModDisplay.current.load(), 0.5f, 1.0e-6f);
    EXPECT_NEAR (p.outputModDisplay.current.load(), 1.0f, 1.0e-6f);
}

TEST (AudioCallback, MetersAccumulateUntilRead)
{
    test::Harness host (48000.0, 64);
    host.set ("effectEnabled", 0.0f);
    auto& p = host.processor;

    // Sixty-four samples of 1 kHz at 48 kHz is 1.33 cycles, enough to reach the 0.8 peak. The
    // quiet block after it must not lower the meter.
    auto loud = test::sine (48000.0, 1000.0, 64, 0.8f);
    auto quiet = test::sine (48000.0, 1000.0, 64, 0.1f);
    host.process (loud);
    host.process (quiet);
    EXPECT_NEAR (p.meterPeaks[0].load(), 0.8f, 0.01f);

    // Setting the flag plays the part of a reader taking the peaks. The next block restarts the
    // maximum from its own audio and clears the flag again.
    p.meterPeaksRead = true;
    quiet = test::sine (48000.0, 1000.0, 64, 0.1f);
    host.process (quiet);
    EXPECT_NEAR (p.meterPeaks[0].load(), 0.1f, 0.01f);
    EXPECT_FALSE (p.meterPeaksRead.load());
}

TEST (AudioCallback, HostRateChangeRepreparesAndOutputsSilence)
{
    test::Harness host (48000.0, 512);
    host.run (0.1);
    // Switches the harness's rate without calling prepareToPlay, so the processor must notice the
    // mismatch inside processBlock itself.
    host.changeRateWithoutPreparing (96000.0);

    auto buffer = test::sine (96000.0, 440.0, 512);
    // Reset here so that any re-preparation inside the callback falls within the zero expected at
    // the end.
    host.allocations = 0;
    host.process (buffer);
    EXPECT_EQ (buffer.getMagnitude (0, 512), 0.0f);
    EXPECT_FLOAT_EQ (host.processor.sampleRate, 96000.0f);
    // 48 is the modulation divisor the lifecycle table lists for 96 kHz, so the full per-rate
    // set-up has run.
    EXPECT_EQ (host.processor.modTickDivisor, 48);

    // Then it runs normally at the new rate, with blocks as long as the prepared ones.
    host.set ("effectEnabled", 0.0f);
    buffer = test::sine (96000.0, 440.0, 512);
    const auto input = buffer;
    host.process (buffer);
    // Only this second pass, made on a fresh copy of the input, is compared bit for bit; the first
    // pass after the parameter change is not checked.
    host.process (buffer = input);
    EXPECT_TRUE (identical (buffer, input, 0, 0));
    EXPECT_EQ (host.allocations, 0);
}

TEST (AudioCallback, EmptyBlocksPublishNothing)
{
    test::Harness host;
    host.run (0.05);
    auto& p = host.processor;
    // Distinct marker values, so that any write made by an empty block would show.
    p.outputModDisplay.current = 0.25f;
    p.meterPeaks[0] = 0.125f;

    juce::AudioBuffer<float> empty (2, 0);
    juce::AudioBuffer<float> noChannels (0, 64);
    {
        // The scope counts heap use only while it lives: here, just the two empty calls.
        test::AllocationScope scope;
        p.processBlock (empty, host.midi);
        p.processBlock (noChannels, host.midi);
        EXPECT_EQ (scope.count(), 0);
    }
    EXPECT_EQ (p.outputModDisplay.current.load(), 0.25f);
    EXPECT_EQ (p.meterPeaks[0].load(), 0.125f);
}

TEST (AudioCallback, LongBlocksAreProcessedLikeShortOnes)
{
    // With the effect on and a limiter, a block eight times the prepared size gives exactly
    // what the same audio in prepared-size blocks gives.
    auto render = [] (int block)
    {
        // Each render uses a fresh harness and the same seed-7 noise, so any difference between
        // the two results comes from block length alone.
        test::Harness host (44100.0, 256);
        host.set ("outputMode", 3.0f);
        host.set ("outputGain", 12.0f);
        host.run (0.01);
        auto buffer = noise (2, 2048, 0.9f, 7);
        host.allocations = 0;
        host.process (buffer, block);
        EXPECT_EQ (host.allocations, 0);
        EXPECT_TRUE (test::allFinite (buffer));
        return buffer;
    };

    const auto prepared = render (256);
    // One block of 2048 covers the whole buffer, eight times the prepared 256.
    const auto longer = render (2048);
    EXPECT_TRUE (identical (prepared, longer, 0, 0));
    EXPECT_TRUE (identical (prepared, longer, 1, 1));
}
