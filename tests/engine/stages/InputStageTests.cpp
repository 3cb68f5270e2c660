/*
 * Tests the processor's input stage: stereo balance and mid/side, mono input, the gate's gain, the
 * EQ's corner frequencies and responses, and how feedback is muted or gated. Each test builds a
 * harness, sets parameters by name, runs the processor briefly so they take effect, then calls the
 * input-stage methods directly on the processor and reads its fields. Expected values come from
 * the formulas worked through each case.
 */
#include <gtest/gtest.h>

#include "ProcessorHarness.h"

namespace
{
// A harness with everything at neutral except what a case sets; the input stage is then driven
// sample by sample on the processor's own state.
struct InputRig
{
    InputRig()
    {
        host.set ("gateEnabled", 0.0f);
        host.run (0.01);
    }

    test::Harness host;
    // A reference into host, so it relies on host being declared, and so built, first.
    SkervanAudioProcessor& p = host.processor;
};
} // namespace

TEST (InputStage, BalanceAndMidSideGains)
{
    struct Case
    {
        bool midSide;
        float balance; // percent
        float inL, inR, outL, outR;
    };
    // Balance b (percent/100) scales left by 1 - b and right by 1 + b: at -50, 0.5 becomes 0.75
    // and -0.25 becomes -0.125. In mid/side the outputs are mid (0.5 - 0.25)/2 = 0.125 and side
    // (0.5 + 0.25)/2 = 0.375, scaled the same way.
    const Case cases[] = {
        { false, 0.0f, 0.5f, -0.25f, 0.5f, -0.25f },
        { false, 100.0f, 0.5f, -0.25f, 0.0f, -0.5f },  // left silenced, right doubled
        { false, -50.0f, 0.5f, -0.25f, 0.75f, -0.125f },
        { true, 0.0f, 0.5f, -0.25f, 0.125f, 0.375f },  // mid and side
        { true, 100.0f, 0.5f, -0.25f, 0.0f, 0.75f },   // side only, doubled
        { true, -100.0f, 0.5f, -0.25f, 0.25f, 0.0f },  // mid only, doubled
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.midSide << " " << c.balance);
        InputRig rig;
        rig.host.set ("stereoMode", c.midSide ? 1.0f : 0.0f);
        rig.host.apply ("stereoBalance", c.balance);

        auto l = c.inL, r = c.inR;
        rig.p.processInputStage (l, r);
        EXPECT_FLOAT_EQ (l, c.outL);
        EXPECT_FLOAT_EQ (r, c.outR);
        // The dry copy is taken before balance and mid/side.
        EXPECT_FLOAT_EQ (rig.p.drySample[0], c.inL);
        EXPECT_FLOAT_EQ (rig.p.drySample[1], c.inR);
    }
}

TEST (InputStage, MonoInputSkipsBalance)
{
    // With a single input channel, a balance of 100 would silence left if it were applied, yet
    // both outputs stay at 0.5.
    test::Harness host (48000.0, 64, true, 1);
    host.apply ("stereoBalance", 100.0f);
    ASSERT_FALSE (host.processor.stereoInput);
    auto l = 0.5f, r = 0.5f;
    host.processor.processInputStage (l, r);
    EXPECT_EQ (l, 0.5f);
    EXPECT_EQ (r, 0.5f);
    EXPECT_EQ (host.processor.inputMid, 0.5f);
}

TEST (InputStage, GateGains)
{
    struct Case
    {
        float thresholdDb, amount, level, gain;
    };
    // Gain is 1 - slope (threshold - level), clamped at 0. The cases give slopes 1, 3.5 and 11 at
    // amounts 0, 50 and 100. For example, at -96 dB (1.5848932e-5) with amount 100 and silence,
    // the gain is 1 - 11 x 1.5848932e-5.
    const Case cases[] = {
        { -96.0f, 100.0f, 0.0f, 1.0f - 1.5848932e-5f * 11.0f },
        { 0.0f, 100.0f, 0.0f, 0.0f },                  // clamped at 0
        { -12.0f, 0.0f, 0.0f, 1.0f - 0.25118864f },    // slope 1
        { -12.0f, 100.0f, 0.5f, 1.0f },                // above the threshold
        { -6.0f, 50.0f, 0.25f, 1.0f - (0.5011872f - 0.25f) * 3.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.thresholdDb << " " << c.amount << " " << c.level);
        InputRig rig;
        rig.host.set ("gateEnabled", 1.0f);
        rig.host.set ("gateTheshold", c.thresholdDb);
        rig.host.apply ("gateAmount", c.amount);

        // A steady level: the envelope settles on it (release is a 1 ms smoother).
        float l = 0.0f, r = 0.0f;
        for (int i = 0; i < 4800; ++i)
        {
            l = r = c.level;
            rig.p.processInputStage (l, r);
        }
        EXPECT_NEAR (rig.p.gateGain, c.gain, 1.0e-5f);
        EXPECT_NEAR (l, c.level * c.gain, 1.0e-5f);
    }
}

TEST (InputStage, EqCornersInFilterModes)
{
    struct Case
    {
        float rate, low, high, lowHz, highHz;
    };
    // The low knob maps 0, 50 and 100 to 10, 141.42 and 2000 Hz, and the high knob maps them to
    // 1000, 4899 and 24000 Hz. At 48 kHz, 24000 Hz is held at 23520.
    const Case cases[] = {
        { 48000.0f, 0.0f, 100.0f, 10.0f, 24000.0f },  // the high cut is held at 0.49 of the rate
        { 48000.0f, 50.0f, 50.0f, 141.42f, 4899.0f },
        { 44100.0f, 100.0f, 0.0f, 2000.0f, 1000.0f },
    };

    for (auto mode : { 2.0f, 3.0f })
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << mode << " " << c.rate << " " << c.low << " " << c.high);
            test::Harness host (c.rate, 64);
            host.set ("eqMode", mode);
            host.set ("eqLow", c.low);
            host.set ("eqHigh", c.high);
            host.prepareToPlay();
            host.run (0.001);

            const auto& p = host.processor;
            // Prewarped coefficient tan(pi f / rate). Each check compares the ratio to this value,
            // so a corner within 0.2 % passes.
            const auto gOf = [&] (float hz) { return std::tan (dspPi * hz / c.rate); };
            // Each channel's lane of the pairs as they step the signal.
            const auto lane = [] (StereoPair v, int ch) { return ch == 0 ? v.left() : v.right(); };
            for (int ch = 0; ch < 2; ++ch)
            {
                // Pair 0 is the clamped high cut with damping 1.75, and pair 1 sits at the low
                // corner. Pairs 2 and 3 sit at twice the low corner and half the unclamped high
                // corner.
                EXPECT_NEAR (lane (p.eqFilters[0].g, ch) / gOf (juce::jmin (c.highHz, 0.49f * c.rate)), 1.0f, 2.0e-3f);
                EXPECT_NEAR (lane (p.eqFilters[1].g, ch) / gOf (c.lowHz), 1.0f, 2.0e-3f);
                EXPECT_FLOAT_EQ (lane (p.eqFilters[0].damping, ch), 1.75f);
                EXPECT_NEAR (lane (p.eqFilters[2].g, ch) / gOf (2.0f * c.lowHz), 1.0f, 2.0e-3f);
                EXPECT_NEAR (lane (p.eqFilters[3].g, ch) / gOf (0.5f * c.highHz), 1.0f, 2.0e-3f);
            }
        }
    }
}

TEST (InputStage, ShelfAtMiddlePassesUnchangedAndFilterModeCuts)
{
    const auto run = [] (float mode, float low, float high, double hz)
    {
        test::Harness host (48000.0, 64);
        host.set ("eqMode", mode);
        host.set ("eqLow", low);
        host.set ("eqHigh", high);
        host.prepareToPlay();
        host.run (0.001);
        auto& p = host.processor;
        // Keeps the feedback memory out of the response, so only the EQ shapes the tone.
        p.feedbackMuted = true;

        double peak = 0.0;
        for (int i = 0; i < 48000; ++i)
        {
            auto l = 0.5f * (float) std::sin (2.0 * M_PI * hz * i / 48000.0);
            auto r = l;
            p.processInputEqAndFeedback (l, r);
            // Only the second half counts, after the filters have settled.
            if (i > 24000)
                peak = std::max (peak, (double) std::abs (l));
        }
        return peak / 0.5;
    };

    // Shelf mode with both knobs at the middle must pass 1 kHz within 0.1 %.
    EXPECT_NEAR (run (0.0f, 50.0f, 50.0f, 1000.0), 1.0, 1.0e-3);
    // The shelf weighting doubles the set gain: 12 dB become a 24 dB shelf (the makeup takes
    // half of it back in "Shelf + Makeup").
    const auto lowBoost = 20.0 * std::log10 (run (0.0f, 100.0f, 50.0f, 30.0));
    EXPECT_GT (lowBoost, 18.0);
    EXPECT_LT (lowBoost, 24.5);
    EXPECT_NEAR (run (0.0f, 100.0f, 50.0f, 5000.0), 1.0, 0.02);
    // Filter mode 2 with low at 100 puts the low cut at 2 kHz. Mode 3 with high at 0 puts the high
    // cut at 1 kHz.
    EXPECT_LT (run (2.0f, 100.0f, 100.0f, 100.0), 0.05);            // below a 2 kHz low cut
    EXPECT_LT (run (3.0f, 0.0f, 0.0f, 12000.0), 0.15);              // above a 1 kHz high cut
}

TEST (InputStage, FeedbackMutedWhileStoppedWithTheOption)
{
    struct Case
    {
        bool option, playing, expectMuted;
    };
    // Only the option combined with a stopped transport mutes the feedback.
    for (const auto c : { Case { true, false, true }, Case { true, true, false }, Case { false, false, false } })
    {
        SCOPED_TRACE (testing::Message() << c.option << " " << c.playing);
        test::Harness host (48000.0, 1);
        host.set ("feedback", 100.0f);
        host.set ("effectEnabled", 1.0f);
        host.processor.muteFeedbackSetting = c.option;
        host.processor.optionsChanged = true;
        host.playHead.playing = c.playing;
        host.run (0.001);

        auto& p = host.processor;
        EXPECT_EQ (p.feedbackMuted, c.expectMuted);

        // Feedback adds 5 % of the memory, unless muted; muting also clears the memory.
        p.feedbackMemory[0] = 0.5f;
        p.feedbackMemory[1] = -0.5f;
        auto l = 0.0f, r = 0.0f;
        // Clears the blocker state left from the run, so the output reflects the feedback alone.
        p.inputDcBlocker.reset();
        p.processInputEqAndFeedback (l, r);
        // At 100 % feedback, 5 % of a memory value of 0.5 gives 0.025.
        EXPECT_NEAR (l, c.expectMuted ? 0.0f : 0.025f, 1.0e-6f);
        EXPECT_NEAR (r, c.expectMuted ? 0.0f : -0.025f, 1.0e-6f);
        EXPECT_EQ (p.feedbackMemory[0], c.expectMuted ? 0.0f : 0.5f);
    }
}

TEST (InputStage, FeedbackFollowsTheGateEvenWithTheGateOff)
{
    test::Harness host;
    host.set ("gateEnabled", 0.0f);
    host.set ("gateTheshold", 0.0f);
    host.set ("feedback", -100.0f);
    // The feedback follows the gate's gain even with the gate disabled. A 0 dB threshold with
    // silent input drives that gain to 0, which both blocks the memory and clears it.
    host.apply ("feedbackGate", 1.0f);
    host.run (0.01);

    auto& p = host.processor;
    EXPECT_EQ (p.gateGain, 0.0f); // silence under a 0 dB threshold
    p.feedbackMemory[0] = p.feedbackMemory[1] = 0.5f;
    auto l = 0.0f, r = 0.0f;
    p.processInputEqAndFeedback (l, r);
    EXPECT_EQ (l, 0.0f);
    EXPECT_EQ (p.feedbackMemory[0], 0.0f);
}
