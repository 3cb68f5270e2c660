/*
 * Tests what preparation derives per sample rate, and how the processor behaves before
 * preparation, with its single program and with empty buffers. Further tests cover parameter-group
 * handling: listener flags mark a group changed until the next block recomputes it, smoothers ramp
 * after a change but land at once after reset, modulation displays publish below and above
 * extents, and NaN parameter values end up clamped. Most checks read or poke processor members
 * directly, such as smoothers, change flags and derived fields, after driving blocks through
 * test::Harness.
 */
#include <gtest/gtest.h>

#include "ProcessorHarness.h"

TEST (Lifecycle, PerRateSetUp)
{
    // One row per sample rate. It holds the expected control-tick divisor and resulting control
    // rate, and the drive ramp length in control ticks. It also holds the modulation-tick divisor
    // and rate, and the waveform capture length.
    struct Case
    {
        double rate;
        int controlDivisor;
        double controlRate;
        int rampSteps;
        int modDivisor;
        float modRate;
        int captureLength;
    };
    // The divisors in these rows fit floor(rate / 12000) and floor(rate / 2000), but never below
    // 1. For example, 44100 / 12000 = 3.675 gives 3 and a 14700 Hz control rate, so the ramp is
    // floor(14700 * 0.075) = floor(1102.5) = 1102 ticks. Likewise 44100 / 2000 = 22.05 gives 22,
    // and 44100 / 22 = 2004.545 Hz.
    const Case cases[] = {
        { 44100.0, 3, 14700.0, 1102, 22, 2004.545f, 401 },
        { 48000.0, 4, 12000.0, 900, 24, 2000.0f, 436 },
        { 96000.0, 8, 12000.0, 900, 48, 2000.0f, 873 },
        { 192000.0, 16, 12000.0, 900, 96, 2000.0f, 1745 },
        { 220500.0, 18, 12250.0, 918, 110, 2004.545f, 1999 },
        // Below 12 kHz and 2 kHz the ticks run on every sample instead of never.
        { 8000.0, 1, 8000.0, 600, 4, 2000.0f, 73 },
        { 1000.0, 1, 1000.0, 75, 1, 1000.0f, 9 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        test::Harness host (c.rate, 256);
        auto& p = host.processor;
        EXPECT_EQ (p.controlTickDivisor, c.controlDivisor);
        EXPECT_DOUBLE_EQ (p.controlRate, c.controlRate);
        EXPECT_EQ (p.modTickDivisor, c.modDivisor);
        EXPECT_NEAR (p.modTickRate, c.modRate, 1.0e-3);
        EXPECT_EQ (p.waveformCaptureLength.load(), c.captureLength);
        EXPECT_FLOAT_EQ (p.sampleRate, (float) c.rate);

        // A ramp lasts floor(controlRate * 0.075) control ticks (after the first block, which
        // takes its values without a ramp).
        juce::AudioBuffer<float> block (2, 1);
        // A one-sample silent block first lets the processor take its initial values without a
        // ramp, so the drive change that follows is the one that ramps.
        block.clear();
        p.processBlock (block, host.midi);
        host.set ("drive", 10.0f);
        // The group update alone: a processed block would already step the ramp at low rates.
        p.updateChangedGroups();
        // Drive 10 gives a target of 0.1, and drive 50 gives 0.5 in a later test: the smoother
        // works on the parameter value over 100.
        EXPECT_FLOAT_EQ (p.driveSmoother.getTargetValue(), 0.1f);
        int steps = 0;
        // Counts getNextValue calls until the smoother settles. The 100000 cap ends the loop if
        // the smoother never settles, which then fails the count check.
        while (p.driveSmoother.isSmoothing() && steps < 100000)
        {
            p.driveSmoother.getNextValue();
            ++steps;
        }
        EXPECT_EQ (steps, c.rampSteps);
    }
}

TEST (Lifecycle, BeforePreparationBlocksAreSilentAndDefaultsHold)
{
    // False leaves the harness unprepared, yet sampleRate already reads 48000.
    test::Harness host (48000.0, 512, false);
    auto& p = host.processor;
    EXPECT_FALSE (p.prepared);
    EXPECT_FLOAT_EQ (p.sampleRate, 48000.0f);
    EXPECT_EQ (p.getName(), "Zolt");

    auto buffer = test::sine (48000.0, 440.0, 512);
    // Unprepared, the callback must zero the buffer rather than pass the sine through.
    p.processBlock (buffer, host.midi);
    EXPECT_EQ (buffer.getMagnitude (0, 512), 0.0f);

    // releaseResources leaves the processor prepared.
    host.prepareToPlay();
    p.releaseResources();
    EXPECT_TRUE (p.prepared);
}

TEST (Lifecycle, OneNamedProgramThatSwitchesNothing)
{
    test::Harness host;
    auto& p = host.processor;
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_TRUE (p.getProgramName (0).isNotEmpty());
    // Setting or renaming program 0 must leave program 0 current.
    p.setCurrentProgram (0);
    p.changeProgramName (0, "x");
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_FALSE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
}

TEST (Lifecycle, EmptyBuffersAreHarmless)
{
    test::Harness host;
    juce::AudioBuffer<float> noChannels (0, 512);
    host.processor.processBlock (noChannels, host.midi);
    juce::AudioBuffer<float> noSamples (2, 0);
    host.processor.processBlock (noSamples, host.midi);
    juce::AudioBuffer<float> mono (1, 64);
    mono.clear();
    // A one-channel buffer of silence must come out finite and near silent, below 1e-3 rather than
    // exactly zero.
    host.processor.processBlock (mono, host.midi);
    EXPECT_TRUE (test::allFinite (mono));
    EXPECT_LT (mono.getMagnitude (0, 64), 1.0e-3f);

    // And ordinary audio afterwards comes out as ordinary audio.
    auto sine = test::sine (host.sampleRate, 220.0, 512);
    host.process (sine);
    EXPECT_TRUE (test::allFinite (sine));
    EXPECT_GT (sine.getRMSLevel (0, 0, 512), 1.0e-2f);
}

TEST (ParameterGroups, ListenersOnlyRaiseTheirFlagAndTheNextBlockRecomputes)
{
    test::Harness host;
    auto& p = host.processor;
    host.run (0.01);

    struct Case
    {
        const char* id;
        float value;
        // Member pointer to the atomic flag that this parameter's listener is expected to raise.
        std::atomic<bool> SkervanAudioProcessor::*flag;
    };
    const Case cases[] = {
        { "drive", 10.0f, &SkervanAudioProcessor::mainChanged },
        { "toneMode", 2.0f, &SkervanAudioProcessor::modesChanged },
        { "gateAmount", 0.0f, &SkervanAudioProcessor::stereoGateChanged },
        { "eqLow", 20.0f, &SkervanAudioProcessor::eqChanged },
        { "movement", 50.0f, &SkervanAudioProcessor::modDepthChanged },
        { "envAttack", 0.0f, &SkervanAudioProcessor::envChanged },
        { "lfoModRate", 15.0f, &SkervanAudioProcessor::lfoChanged },
        { "seqRate", 7.0f, &SkervanAudioProcessor::seqChanged },
    };
    std::atomic<bool> SkervanAudioProcessor::* const allFlags[] = {
        &SkervanAudioProcessor::mainChanged,     &SkervanAudioProcessor::modesChanged,
        &SkervanAudioProcessor::stereoGateChanged, &SkervanAudioProcessor::eqChanged,
        &SkervanAudioProcessor::modDepthChanged, &SkervanAudioProcessor::envChanged,
        &SkervanAudioProcessor::lfoChanged,      &SkervanAudioProcessor::seqChanged,
    };

    // Each parameter must raise exactly its own group's flag and no other. One 512-sample stretch
    // at 48 kHz then runs the recompute and clears every flag.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        host.set (c.id, c.value);
        for (auto flag : allFlags)
            EXPECT_EQ ((p.*flag).load(), flag == c.flag);
        host.run (512 / 48000.0);
        for (auto flag : allFlags)
            EXPECT_FALSE ((p.*flag).load());
    }

    // What the updates derived from those changes.
    EXPECT_FLOAT_EQ (p.driveSmoother.getTargetValue(), 0.1f);
    EXPECT_EQ (p.currentToneMode, 2);
    // Gate amount 0 gives slope 1, and 100 gives 11 below, consistent with 1 + amount / 10.
    EXPECT_FLOAT_EQ (p.gateSlope, 1.0f);
    EXPECT_FLOAT_EQ (p.eqLowSmoother.getTargetValue(), 0.2f);
    EXPECT_NEAR (p.envAttackCoefficient, 1.0f, 1.0e-6);
    EXPECT_FLOAT_EQ (p.modLfoRateMultiplier, 9.0f);
    EXPECT_FLOAT_EQ (p.seqStepsPerBeat, 9.0f);

    host.set ("gateAmount", 100.0f);
    host.run (512 / 48000.0);
    EXPECT_FLOAT_EQ (p.gateSlope, 11.0f);
}

TEST (ParameterGroups, SmoothersRampAfterChangesAndSnapAfterReset)
{
    test::Harness host;
    auto& p = host.processor;
    host.run (0.01);
    // 0.666 is drive's default, reached without a ramp because the first block takes its values
    // directly.
    EXPECT_FLOAT_EQ (p.driveSmoother.getCurrentValue(), 0.666f);

    host.set ("drive", 0.0f);
    juce::AudioBuffer<float> block (2, 1);
    block.clear();
    p.processBlock (block, host.midi);
    EXPECT_TRUE (p.driveSmoother.isSmoothing());
    EXPECT_FLOAT_EQ (p.driveSmoother.getTargetValue(), 0.0f);

    // After a reset the next change lands at once.
    p.reset();
    EXPECT_FALSE (p.driveSmoother.isSmoothing());
    host.set ("drive", 50.0f);
    p.processBlock (block, host.midi);
    EXPECT_FALSE (p.driveSmoother.isSmoothing());
    EXPECT_FLOAT_EQ (p.driveSmoother.getCurrentValue(), 0.5f);
    EXPECT_FALSE (p.snapSmoothers);
}

TEST (ParameterGroups, ModulationDisplayRanges)
{
    struct Case
    {
        std::vector<std::pair<const char*, float>> settings;
        ModDisplayValues SkervanAudioProcessor::*display;
        float below, above;
    };
    // The drive rows show how depths combine. An envelope depth of -50 spreads 0.25 below only,
    // while an LFO depth of 50 adds 0.25 on both sides, giving 0.5 below and 0.25 above.
    const Case cases[] = {
        { { { "modEnvDrive", -50.0f } }, &SkervanAudioProcessor::driveModDisplay, 0.25f, 0.0f },
        { { { "modEnvDrive", -50.0f }, { "modLfoDrive", 50.0f } }, &SkervanAudioProcessor::driveModDisplay, 0.5f, 0.25f },
        { { { "modSeqOut", 100.0f }, { "movement", 50.0f } }, &SkervanAudioProcessor::outputModDisplay, 0.0f, 18.0f },
        { { { "modSeqTone", 100.0f }, { "modEnvTone", 100.0f }, { "movement", 0.0f } },
          &SkervanAudioProcessor::toneModDisplay, 0.0f, 0.0f },
        { { { "modLfoFb", -100.0f }, { "modSeqFb", -50.0f } }, &SkervanAudioProcessor::feedbackModDisplay, 1.25f, 1.0f },
    };

    for (const auto& c : cases)
    {
        test::Harness host;
        for (const auto& [id, value] : c.settings)
            host.set (id, value);
        host.run (0.01);
        EXPECT_NEAR ((host.processor.*c.display).below.load(), c.below, 1.0e-6);
        EXPECT_NEAR ((host.processor.*c.display).above.load(), c.above, 1.0e-6);
    }

    test::Harness host;
    host.set ("modEnvDrive", -50.0f);
    host.run (0.01);
    // The same -50 envelope amount is stored as a depth of -0.25.
    EXPECT_FLOAT_EQ (host.processor.modDepths[0][0], -0.25f);
}

TEST (ParameterGroups, HostileParameterValuesStayUsable)
{
    test::Harness host;
    auto& p = host.processor;
    // Every parameter is set to NaN through setValue, bypassing set. The derived values must still
    // be finite and lie in range: sequence length 2 to 16, distortion mode 0 to 14.
    for (auto* param : p.getParameters())
        param->setValue (std::numeric_limits<float>::quiet_NaN());
    host.run (0.01);

    EXPECT_GE (p.currentSeqLength, 2);
    EXPECT_LE (p.currentSeqLength, 16);
    EXPECT_TRUE (std::isfinite (p.driveSmoother.getTargetValue()));
    EXPECT_TRUE (std::isfinite (p.seqStepsPerBeat));
    EXPECT_GE (p.currentDistortionMode, 0);
    EXPECT_LE (p.currentDistortionMode, 14);
}
