/*
 * Drives the processor's modulation section through test::Harness. It covers the tick divisors per
 * sample rate, the sequencer's position with and without a play head, the glide between points,
 * the LFO shapes and rate modulation, the output-level modulation, the envelope follower, and
 * roundHalfAway against std::round. Most tests set processor members directly, such as counters,
 * copied step arrays, phases and ppqPosition. They then call runSequencer, runLfos or
 * runEnvelopeFollower on their own, so they fix the state the processor carries from tick to tick.
 */
#include <gtest/gtest.h>

#include "ProcessorHarness.h"
#include "engine/modulation/Rounding.h"

TEST (Modulation, TickDivisorsPerRate)
{
    struct Case
    {
        double rate;
        int controlDivisor, modDivisor;
    };
    // Each case gives the samples per control tick and per modulation tick at one rate. At 8000 Hz
    // a control tick falls on every sample.
    for (const auto c : { Case { 44100.0, 3, 22 }, Case { 48000.0, 4, 24 }, Case { 96000.0, 8, 48 }, Case { 8000.0, 1, 4 } })
    {
        SCOPED_TRACE (c.rate);
        test::Harness host (c.rate, 128);
        auto& p = host.processor;
        host.run (0.01);

        // Start a drive ramp and count the control ticks by how far it got.
        host.set ("drive", 0.0f);
        p.updateChangedGroups();
        // Zeroing both counters puts the first tick of each kind on the first sample of the block.
        p.controlTickCounter = 0;
        p.modTickCounter = 0;
        const auto historyStart = p.historyWriteIndex.load();

        // Fifty modulation periods plus one sample give 51 modulation ticks, each writing one
        // history entry. At 48 kHz that is 50·24+1 = 1201 samples.
        const auto numSamples = 50 * c.modDivisor + 1;
        juce::AudioBuffer<float> buffer (2, numSamples);
        buffer.clear();
        host.process (buffer);

        // The control ticks are the rounded-up quotient. At 48 kHz that is 1201/4 → 301, with
        // floor(12000·0.075) = 900 ramp steps. So drive falls linearly from its 0.666 default to
        // 0.666·(1 - 301/900).
        const auto controlTicks = (numSamples + c.controlDivisor - 1) / c.controlDivisor;
        const auto rampSteps = std::floor (c.rate / c.controlDivisor * 0.075);
        EXPECT_EQ (p.historyWriteIndex.load() - historyStart, 51);
        EXPECT_NEAR (p.driveSmoother.getCurrentValue(), 0.666f * (1.0f - (float) (controlTicks / rampSteps)), 1.0e-5f);
    }
}

TEST (Modulation, SequencerStepsWithTempoWithoutPlayHead)
{
    test::Harness host (48000.0, 480);
    auto& p = host.processor;
    p.setPlayHead (nullptr);
    host.apply ("seqRate", 4.0f); // "1/16": four steps per beat
    ASSERT_EQ (p.seqStepsPerBeat, 4.0f);

    const auto startPpq = p.ppqPosition;
    float previous = p.seqPosition.load();
    // There are 100 blocks of 480 samples at 48 kHz. Four steps per beat at the two beats per
    // second shown by the ppq check give 0.08 steps per block.
    for (int block = 0; block < 100; ++block) // one second
    {
        juce::AudioBuffer<float> buffer (2, 480);
        buffer.clear();
        host.process (buffer);
        const auto position = p.seqPosition.load();
        // Adding 16 before fmod keeps the advance positive when the position wraps past the
        // 16-step length.
        const auto advance = std::fmod (position - previous + 16.0f, 16.0f);
        EXPECT_NEAR (advance, 0.08f, 1.0e-4f) << block; // 8 steps per second
        previous = position;
    }
    EXPECT_NEAR (p.ppqPosition - startPpq, 2.0, 1.0e-9);
}

TEST (Modulation, SequencerPositionFromHostPositions)
{
    struct Case
    {
        double ppq;
        float rate;   // seqRate index
        float length;
        float expected;
    };
    // The position is ppq times the rate's steps per beat, reduced by a floor modulo of the
    // length. For example, -0.125·4 = -0.5 gives 2.5 in 3, and index 7's 9 steps per beat give
    // 2.7e8 + 3.375 modulo 12 = 3.375. The fraction at 1e7 survives only because a float there
    // cannot hold 0.25.
    const Case cases[] = {
        { 0.5, 0.0f, 16.0f, 0.5f },
        { -0.3, 0.0f, 16.0f, 15.7f },         // pre-roll: floor modulo
        { -16.25, 0.0f, 16.0f, 15.75f },
        { -0.125, 4.0f, 3.0f, 2.5f },
        { 5.5, 4.0f, 2.0f, 0.0f },
        { 1.0e7 + 0.25, 0.0f, 16.0f, 0.25f }, // hours of running keep the fraction
        { 3.0e7 + 0.375, 7.0f, 12.0f, 3.375f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.ppq);
        test::Harness host (48000.0, 1);
        host.set ("seqRate", c.rate);
        host.set ("seqLength", c.length);
        auto& p = host.processor;
        // The counter at 0 makes the one-sample block run a modulation tick.
        p.modTickCounter = 0;
        host.playHead.playing = true;
        host.playHead.ppqPosition = c.ppq;
        juce::AudioBuffer<float> one (2, 1);
        one.clear();
        host.process (one);
        EXPECT_NEAR (p.seqPosition.load(), c.expected, 1.0e-4f);
    }
}

TEST (Modulation, SequencerGlidesTowardTheNextPoint)
{
    test::Harness host;
    auto& p = host.processor;
    p.currentSeqLength = 2;
    p.seqStepsPerBeat = 1.0f;
    for (int i = 0; i < SkervanAudioProcessor::numSeqPoints; ++i)
        p.seqValuesCopy[i] = 0.1f * (float) i;

    struct Case
    {
        double ppq;
        float curve, expected;
    };
    // At ppq 1.5, step 1 is halfway from point 1 (0.1) to point 2 (0.2), and curve 0 gives 0.15.
    // At 2.5 the position wraps to step 0, which glides from 0 to 0.1. A curve of ±1 bends the
    // same halfway point by 0.5^51.
    const Case cases[] = {
        { 1.5, 0.0f, 0.15f },                                         // step 1 glides to point 2
        { 2.5, 0.0f, 0.05f },                                         // wraps to step 0
        { 1.5, 1.0f, 0.1f + 0.1f * std::pow (0.5f, 51.0f) },          // holds, moves at the end
        { 1.5, -1.0f, 0.1f + 0.1f * (1.0f - std::pow (0.5f, 51.0f)) }, // moves at once
    };
    for (const auto& c : cases)
    {
        p.ppqPosition = c.ppq;
        p.seqCurvesCopy[1] = p.seqCurvesCopy[0] = c.curve;
        p.runSequencer();
        EXPECT_NEAR (p.seqOutput, c.expected, 1.0e-6f) << c.ppq << " " << c.curve;
    }
}

TEST (Modulation, LfoShapesFollowTheirFormulas)
{
    test::Harness host;
    const auto& p = host.processor;
    const auto twoPi = 2.0f * dspPi;

    // With the last argument true, shape 0 is a plain sine of 2π·phase.
    for (auto phase : { -0.5f, -0.3f, -0.1f, 0.0f, 0.2f, 0.4f })
        EXPECT_NEAR (p.modLfoShape (0, phase, 0.0f, true), std::sin (twoPi * phase), 1.0e-5f) << phase;

    // The mod-LFO's sine runs twice over its period: up and down twice, then negative twice.
    struct Case
    {
        int shape;
        float phase, value;
    };
    const Case modCases[] = {
        { 0, 0.0625f, 0.70710677f }, { 0, 0.125f, 1.0f }, { 0, 0.25f, 0.0f }, { 0, 0.375f, 1.0f }, { 0, -0.125f, -1.0f },
        { 1, 0.0f, 0.0f },           { 1, 0.25f, 1.0f },  { 1, -0.25f, -1.0f },
        { 2, 0.25f, 0.5f },          { 2, -0.5f, 1.0f },
        { 3, 0.0f, -1.0f },  // phase 0 exactly: the rounding of -0.5 away from zero gives -1
        { 3, 0.25f, 1.0f },          { 3, -0.25f, -1.0f },
    };
    for (const auto& c : modCases)
        EXPECT_NEAR (p.modLfoShape (c.shape, c.phase, 0.0f, false), c.value, 1.0e-5f) << c.shape << " " << c.phase;

    // The true flag also gives the -1 at phase 0 for the square.
    EXPECT_EQ (p.modLfoShape (3, 0.0f, 0.0f, true), -1.0f);
}

TEST (Modulation, LfoRateAndFrequencyModulation)
{
    test::Harness host;
    auto& p = host.processor;
    host.set ("lfoRate", 5.0f); // "1/4": one cycle per beat
    host.set ("lfoFreqMod", 0.0f);
    host.run (0.01);

    // 120 BPM at 48 kHz: two cycles per second, 0.001 cycle per modulation tick.
    p.lfoPhase = 0.1f;
    p.runLfos();
    EXPECT_NEAR (p.lfoPhase, 0.101f, 1.0e-6f);

    // Mod-LFO square at +1 and full frequency modulation: eight rate steps up, "1/16T".
    host.set ("lfoModShape", 3.0f);
    host.set ("lfoModRate", 5.0f);
    host.set ("lfoFreqMod", 100.0f);
    host.run (0.001);
    // At rate "1/4" a beat is one cycle, so ppq 0.25 lands on the square's +1 half and 0.75, a
    // phase of -0.25, on its -1 half.
    p.ppqPosition = 0.25;
    p.runLfos();
    EXPECT_EQ (p.modLfoOutput, 1.0f);
    EXPECT_EQ (p.lfoRateMultiplier, 6.0f);

    // At -1 the index would go below the table: clamped to the first entry.
    p.ppqPosition = 0.75;
    // The LFO rate index is set to 2, so stepping eight down would reach -6 before the clamp.
    host.processor.currentLfoRate = 2;
    p.runLfos();
    EXPECT_EQ (p.modLfoOutput, -1.0f);
    EXPECT_EQ (p.lfoRateMultiplier, 0.125f);
}

TEST (Modulation, OutputLevelModulation)
{
    struct Case
    {
        float outputDb, seqValue, seqDepth, envDepth, movement, input, expected;
    };
    // The expected gains fit the output level plus a 36 dB swing × movement × depth × modulator
    // value, clamped at +12 dB. For example, case one gives 36·0.5·1·0.5 = 9 dB → 2.818, and case
    // three gives -6 - 36 = -42 dB → 0.0079.
    const Case cases[] = {
        { 0.0f, 0.5f, 100.0f, 0.0f, 50.0f, 0.0f, 2.8183830f },   // 18 dB depth x 0.5
        { 0.0f, 1.0f, 100.0f, 0.0f, 50.0f, 0.0f, 3.9810717f },   // 18 dB, held at +12 dB
        { -6.0f, 1.0f, -100.0f, 0.0f, 100.0f, 0.0f, 0.0079432823f },
        { -6.0f, 1.0f, 0.0f, 0.0f, 100.0f, 0.0f, 0.50118723f },  // no depth: the output gain
        { -60.0f, 1.0f, -100.0f, -100.0f, 100.0f, 1.0f, 0.0f },  // below -100 dB: silence
        { -12.0f, 0.0f, 0.0f, 50.0f, 100.0f, 1.0f, 1.9952623f }, // envelope at 1: -12 + 18 dB
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.outputDb << " " << c.seqDepth << " " << c.envDepth);
        test::Harness host;
        auto& p = host.processor;
        std::fill (std::begin (p.seqValues), std::end (p.seqValues), c.seqValue);
        host.set ("outputGain", c.outputDb);
        host.set ("modSeqOut", c.seqDepth);
        host.set ("modEnvOut", c.envDepth);
        host.set ("movement", c.movement);
        host.set ("envGain", 24.0f);
        host.set ("mix", 0.0f);
        host.prepareToPlay();

        juce::AudioBuffer<float> buffer (2, 9600);
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), c.input, 9600);
        host.process (buffer);
        // The relative tolerance adds 1e-9, so the case expecting 0 still has a nonzero margin.
        EXPECT_NEAR (p.outputModDisplay.current.load(), c.expected, c.expected * 1.0e-5f + 1.0e-9f);
        EXPECT_EQ (p.outputLevel, p.outputModDisplay.current.load());
    }
}

TEST (Modulation, EnvelopeFollowerTracksTheMidAndStaysInRange)
{
    test::Harness host;
    auto& p = host.processor;
    host.set ("envGain", 0.0f);
    // At 0 dB gain the level settles on the input, 0.25. Driving it with -40 shows a ceiling of
    // exactly 1, and a NaN input must not leave the level non-finite.
    host.apply ("envAttack", 1.0f);

    for (int i = 0; i < 4800; ++i)
        p.runEnvelopeFollower (0.25f);
    EXPECT_NEAR (p.envelopeLevel, 0.25f, 1.0e-4f);

    for (int i = 0; i < 4800; ++i)
        p.runEnvelopeFollower (-40.0f);
    EXPECT_EQ (p.envelopeLevel, 1.0f);

    p.runEnvelopeFollower (std::nanf (""));
    EXPECT_TRUE (std::isfinite (p.envelopeLevel));
}

// The LFOs' rounding stands in for std::round: it must give the very same bits, halves, zeros of
// either sign, huge values, infinities and NaN included.
TEST (Modulation, RoundingMatchesTheLibraryBitForBit)
{
    // Comparing bytes tells +0 from -0 and the sign of each result, which == would not.
    const auto sameBits = [] (auto a, auto b) { return std::memcmp (&a, &b, sizeof (a)) == 0; };

    std::vector<float> floats = { 0.0f, -0.0f, 0.5f, -0.5f, 1.5f, -2.5f, 0.49999997f, -0.49999997f, 8388607.5f,
                                  -8388607.5f, 8388608.0f, 1.0e30f, -1.0e30f, std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min() };
    // Steps of 2^-9 are exact in float from -40 on, so every half-integer in range is visited.
    for (float x = -40.0f; x <= 40.0f; x += 0.001953125f) // every 1/512: all the halves
        floats.push_back (x);
    juce::Random random (3);
    for (int i = 0; i < 100000; ++i)
        floats.push_back ((random.nextFloat() - 0.5f) * std::pow (2.0f, (float) random.nextInt (60) - 20.0f));

    for (const auto x : floats)
    {
        ASSERT_TRUE (sameBits (modmath::roundHalfAway (x), std::round (x))) << x;
        const auto d = (double) x * 3.0;
        ASSERT_TRUE (sameBits (modmath::roundHalfAway (d), std::round (d))) << d;
    }
    EXPECT_TRUE (std::isnan (modmath::roundHalfAway (std::numeric_limits<float>::quiet_NaN())));
    EXPECT_TRUE (std::isnan (modmath::roundHalfAway (std::numeric_limits<double>::quiet_NaN())));
    // This is 2^52 - 0.5, the largest double with a half fraction, and it rounds away from zero to
    // 2^52.
    EXPECT_EQ (modmath::roundHalfAway (4503599627370495.5), 4503599627370496.0);
}
