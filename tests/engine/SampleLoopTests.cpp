// The per-sample loop as built (filter set-ups kept while their inputs stand still, the input EQ's pairs
// stepped side by side with the fast tanh) against the straightforward formulas.
#include <gtest/gtest.h>

#include "ProcessorHarness.h"

namespace
{
// A fixed, loud test signal: two tones, a slow swell and a little noise, so that the resonant
// EQ filters of the filter modes work inside their saturation.
std::vector<std::pair<float, float>> fixedSignal()
{
    juce::Random random (7);
    std::vector<std::pair<float, float>> signal;
    for (int i = 0; i < 9600; ++i)
    {
        const auto t = (float) i / 48000.0f;
        const auto swell = 0.5f + 0.5f * std::sin (juce::MathConstants<float>::twoPi * 3.0f * t);
        const auto l = swell * std::sin (juce::MathConstants<float>::twoPi * 150.0f * t) + 0.1f * (random.nextFloat() - 0.5f);
        const auto r = swell * std::sin (juce::MathConstants<float>::twoPi * 2500.0f * t + 0.5f) + 0.1f * (random.nextFloat() - 0.5f);
        signal.emplace_back (40.0f * l, 40.0f * r);
    }
    return signal;
}

float laneOf (StereoPair v, int lane)
{
    return lane == 0 ? v.left() : v.right();
}

// One channel of a pair as a plain scalar filter: the pair's set-up with that lane's state.
SvfFilter scalarLane (const SvfPair& pair, int lane)
{
    auto f = pair.design;
    f.state1 = laneOf (pair.state1, lane);
    f.state2 = laneOf (pair.state2, lane);
    f.highpassOut = laneOf (pair.highpassOut, lane);
    f.lowpassOut = laneOf (pair.lowpassOut, lane);
    f.shelfOut = laneOf (pair.shelfOut, lane);
    return f;
}

OnePoleFilter scalarLane (const OnePolePair& pair, int lane)
{
    auto f = pair.design;
    f.state = laneOf (pair.state, lane);
    return f;
}

// The input EQ step as first written: each filter through SvfFilter::processSample (library tanh).
void plainInputEq (OnePoleFilter* dc, SvfFilter* eq, bool filterMode, float& l, float& r)
{
    float* const pair[2] = { &l, &r };
    for (int c = 0; c < 2; ++c)
    {
        auto& x = *pair[c];
        x = dc[c].processSample (x);
        eq[c].processSample (x);
        x = filterMode ? eq[c].getLowpass() : eq[c].getOutputOverGain();
        eq[2 + c].processSample (x);
        x = filterMode ? eq[2 + c].getHighpass() : eq[2 + c].getOutputTimesGain();
    }
}
} // namespace

// Tolerance: in the filter modes each of the four filters saturates its band-pass state with
// 10 x tanh(bp / 10), and the fast tanh is within 1e-6 of the library's, so one step differs by at
// most 1e-5. The filters are well damped (resonance 0.125, damping 1.75); with the high cut at
// its clamp (0.49 of the rate, tan term about 31) a state difference reaches the output a few
// times larger, but does not grow from sample to sample. 1e-5 of the signal's peak (-100 dB) leaves
// room for that and is far below anything audible. The shelf modes do not saturate: their states
// step with the plain formulas' bits, but each output is one weighted sum of the input and the two
// states, with weights rounded once from double. That differs by the rounding of one step, made
// larger where the weighted terms cancel (the +12 dB shelves): at most 1.1e-4 on this signal of
// peak 40, within the same tolerance, and nothing accumulates.
TEST (SampleLoop, InputEqMatchesThePlainFormulas)
{
    const float amounts[][2] = { { 0.0f, 100.0f }, { 50.0f, 50.0f }, { 100.0f, 0.0f }, { 30.0f, 80.0f } };
    for (int mode = 0; mode < 4; ++mode)
        for (const auto& amount : amounts)
        {
            SCOPED_TRACE (testing::Message() << "mode " << mode << " low " << amount[0] << " high " << amount[1]);
            test::Harness host (48000.0, 64);
            host.set ("eqMode", (float) mode);
            host.set ("eqLow", amount[0]);
            host.set ("eqHigh", amount[1]);
            host.run (0.2);
            auto& p = host.processor;
            p.feedbackMuted = true;

            OnePoleFilter dc[2] = { scalarLane (p.inputDcBlocker, 0), scalarLane (p.inputDcBlocker, 1) };
            SvfFilter eq[4] = { scalarLane (p.eqFilters[0], 0), scalarLane (p.eqFilters[0], 1),
                                scalarLane (p.eqFilters[1], 0), scalarLane (p.eqFilters[1], 1) };
            const auto filterMode = mode >= 2;

            float largest = 0.0f;
            for (const auto& [inL, inR] : fixedSignal())
            {
                auto l = inL, r = inR, pl = inL, pr = inR;
                p.processInputEqAndFeedback (l, r);
                plainInputEq (dc, eq, filterMode, pl, pr);
                largest = juce::jmax (largest, std::abs (l - pl), std::abs (r - pr));
            }
            EXPECT_LT (largest, 1.0e-5f * 40.0f);
        }
}

// Between a mode change and the next tick the filters still carry the old mode's set-up while the
// outputs read follow the new mode; before any set-up they pass nothing on. Both must step as the
// plain filters do, within the tolerance argued above. The DC blocker sees the same input as its
// plain twin, and its memory must keep the plain step's bits; its output, a weighted sum of
// the input and that memory, is a rounding or two from the step's, and so is all that follows.
TEST (SampleLoop, InputEqBetweenModeChangeAndTickAndBeforeSetUp)
{
    struct Case
    {
        int setUpMode, readMode;
        bool setUp;
    };
    const Case cases[] = { { 0, 2, true }, { 1, 3, true }, { 2, 0, true }, { 3, 1, true }, { 0, 0, false }, { 2, 2, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "set up " << c.setUpMode << " read " << c.readMode << " " << c.setUp);
        test::Harness host (48000.0, 64);
        host.set ("eqMode", (float) c.setUpMode);
        host.set ("eqLow", 20.0f);
        host.set ("eqHigh", 70.0f);
        host.run (0.2);
        auto& p = host.processor;
        p.feedbackMuted = true;
        p.currentEqMode = c.readMode;
        if (! c.setUp)
        {
            for (auto& pair : p.eqFilters)
                pair.setSampleRate (96000.0f);
            p.refreshInputEqStep();
            ASSERT_FALSE (p.eqFilters[0].design.ready);
        }

        OnePoleFilter dc[2] = { scalarLane (p.inputDcBlocker, 0), scalarLane (p.inputDcBlocker, 1) };
        SvfFilter eq[4] = { scalarLane (p.eqFilters[0], 0), scalarLane (p.eqFilters[0], 1),
                            scalarLane (p.eqFilters[1], 0), scalarLane (p.eqFilters[1], 1) };
        float largest = 0.0f;
        for (const auto& [inL, inR] : fixedSignal())
        {
            auto l = inL, r = inR, pl = inL, pr = inR;
            p.processInputEqAndFeedback (l, r);
            plainInputEq (dc, eq, c.readMode >= 2, pl, pr);
            ASSERT_EQ (p.inputDcBlocker.state.left(), dc[0].state);
            ASSERT_EQ (p.inputDcBlocker.state.right(), dc[1].state);
            largest = juce::jmax (largest, std::abs (l - pl), std::abs (r - pr));
        }
        EXPECT_LT (largest, 1.0e-5f * 40.0f);
    }
}

// The EQ set-up and the output level are kept between ticks while their inputs stand still:
// after every change (amount, mode, sample rate) they must be what a fresh set-up gives.
TEST (SampleLoop, CachedSetUpsFollowEveryChange)
{
    test::Harness host (48000.0, 64);
    auto& p = host.processor;

    const auto expectFreshSetUp = [&p]
    {
        // The coefficients each channel of every pair steps with, as they were kept.
        const auto coefficients = [] (const SvfPair& pair, int lane)
        {
            return std::array<float, 6> { laneOf (pair.g, lane), laneOf (pair.h, lane), laneOf (pair.damping, lane),
                                          laneOf (pair.lowGain, lane), laneOf (pair.highGain, lane),
                                          laneOf (pair.saturation, lane) };
        };
        std::vector<std::array<float, 6>> saved;
        for (const auto& pair : p.eqFilters)
            for (int lane = 0; lane < 2; ++lane)
                saved.push_back (coefficients (pair, lane));
        // Forget what was kept, so that the next call sets every filter up from scratch.
        std::fill (std::begin (p.lastEqSetup), std::end (p.lastEqSetup), -1.0f);
        p.updateEqFilters();
        for (size_t k = 0; k < saved.size(); ++k)
        {
            SCOPED_TRACE (k);
            const auto& pair = p.eqFilters[k / 2];
            const auto& d = pair.design;
            EXPECT_EQ (saved[k], (std::array<float, 6> { d.g, d.h, d.damping, d.lowGain, d.highGain, d.saturation }));
            EXPECT_EQ (saved[k], coefficients (pair, (int) k % 2));
            EXPECT_TRUE (d.ready);
        }
        // The output level as the control tick's formula gives it from the current values.
        const auto gain = p.outputGainSmoother.getCurrentValue();
        const auto dB = juce::jmin (12.0f, gain > 0.0f ? juce::jmax (20.0f * std::log10 (gain), -100.0f) : -100.0f);
        EXPECT_FLOAT_EQ (p.outputLevel, dB <= -100.0f ? 0.0f : std::pow (10.0f, dB * 0.05f));
    };

    host.run (0.2);
    expectFreshSetUp();
    host.set ("eqLow", 80.0f);
    host.set ("outputGain", -6.0f);
    host.run (0.2);
    expectFreshSetUp();
    host.set ("eqMode", 2.0f);
    host.run (0.2);
    expectFreshSetUp();
    host.set ("outputGain", 3.0f);
    host.run (0.2);
    expectFreshSetUp();
    // Same inputs, new rate: the filters must be set up for it.
    host.changeRateWithoutPreparing (96000.0);
    host.run (0.2);
    expectFreshSetUp();
    EXPECT_EQ (p.eqFilters[0].design.sampleRate, 96000.0f);
}
