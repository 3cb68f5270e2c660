/*
 * Drives the processor through hostile sample data, odd block lengths, rate changes without
 * preparation, broken transport values and corrupted step data. Each test checks that the output
 * stays finite and that counted heap use stays at zero. expectSurvives is the shared routine: for
 * the current settings it feeds six kinds of sample data at four block lengths, then a plain sine.
 * One test checks the allocation counter itself, since every zero-allocation check depends on it
 * counting.
 */
#include <gtest/gtest.h>

#include "ProcessorHarness.h"

namespace
{
// Writes value into samples whose index is a multiple of every, and a 0.3 sine everywhere else.
// With every = 1 the whole buffer holds value; with every = 97 isolated NaNs are scattered through
// ordinary audio.
void fillWith (juce::AudioBuffer<float>& buffer, float value, int every = 1)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (c, i, i % every == 0 ? value : 0.3f * (float) std::sin (0.05 * i));
}

// Where an allocation's address escapes to, or the optimiser would drop an allocation nobody reads
// (clang does, with a vector's).
float* volatile escaped = nullptr;

int numChoices (test::Harness& host, const char* id)
{
    // The loops cover each declared choice, so id must name an AudioParameterChoice.
    return dynamic_cast<juce::AudioParameterChoice*> (host.processor.apvts.getParameter (id))->choices.size();
}

// Drives an instance through everything a hostile or careless host can do and checks that the
// output stays finite and the callback never touches the heap.
void expectSurvives (test::Harness& host, const juce::String& what)
{
    SCOPED_TRACE (what);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();

    struct Input
    {
        float value;
        int every;
    };
    // 1e-40 lies below the smallest normal float, a denormal input; 0.9 is ordinary loud audio for
    // comparison.
    for (const auto input : { Input { nan, 1 }, Input { nan, 97 }, Input { inf, 5 }, Input { -inf, 1 },
                              Input { 1.0e-40f, 1 }, Input { 0.9f, 1 } })
    {
        for (auto block : { 1, 17, 512, 3000 })
        {
            juce::AudioBuffer<float> buffer (2, 3000);
            fillWith (buffer, input.value, input.every);
            host.process (buffer, block);
            ASSERT_TRUE (test::allFinite (buffer)) << input.value << " every " << input.every << " block " << block;
        }
    }

    // After the garbage, ordinary audio comes out as ordinary audio.
    auto sine = test::sine (host.sampleRate, 220.0, 4096, 0.5f);
    host.process (sine);
    EXPECT_TRUE (test::allFinite (sine));
    // The count accumulates across every call, since only the caller resets it.
    EXPECT_EQ (host.allocations, 0);
}
} // namespace

TEST (Robustness, EveryModeSurvivesHostileInputWithoutAllocating)
{
    test::Harness host (48000.0, 512);
    host.set ("feedback", 100.0f);
    host.set ("gateEnabled", 1.0f);
    host.set ("stereoMode", 1.0f);
    host.set ("modEnvDrive", 100.0f);
    host.set ("modLfoOut", 100.0f);
    host.set ("modSeqTone", -100.0f);
    // Reset once, after the set-up, and never between modes: a single allocation in any mode fails
    // the check in every later call.
    host.allocations = 0;

    for (const auto* id : { "driveMode", "distortionMode", "toneMode", "eqMode", "outputMode", "lfoShape", "lfoModShape" })
        for (int mode = 0; mode < numChoices (host, id); ++mode)
        {
            host.set (id, (float) mode);
            expectSurvives (host, juce::String (id) + " " + juce::String (mode));
        }
}

TEST (Robustness, RateChangesAndOddBlocksDoNotAllocate)
{
    test::Harness host (44100.0, 256);
    host.set ("outputMode", 3.0f);
    host.allocations = 0;

    // 8000 lies below both tick thresholds, and the run ends back at the starting 44100.
    for (auto rate : { 48000.0, 96000.0, 22050.0, 192000.0, 8000.0, 44100.0 })
    {
        host.changeRateWithoutPreparing (rate);
        // Block lengths sit around the prepared 256, plus one far longer than it.
        for (auto block : { 1, 255, 256, 257, 4096 })
        {
            auto buffer = test::sine (rate, 1000.0, 4096, 1.5f);
            host.process (buffer, block);
            ASSERT_TRUE (test::allFinite (buffer)) << rate << " " << block;
        }
        EXPECT_FLOAT_EQ (host.processor.sampleRate, (float) rate);
    }
    EXPECT_EQ (host.allocations, 0);
}

TEST (Robustness, HostileTransport)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double bpm, ppq;
        bool playing;
    };
    // Tempos and positions that are NaN, zero, negative, infinite, huge or tiny, one of them with
    // the transport stopped.
    const Case cases[] = { { nan, 0.0, true },   { 0.0, 1.0, true },     { -120.0, -3.7, true },
                           { inf, nan, true },   { 1.0e300, inf, true }, { 120.0, -1.0e20, true },
                           { 120.0, 1.0e300, true }, { 1.0e300, 0.0, false }, { 1.0e-300, -0.001, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.bpm << " " << c.ppq << " " << c.playing);
        test::Harness host (48000.0, 128);
        auto& p = host.processor;
        host.set ("lfoFreqMod", 100.0f);
        host.set ("seqLength", 7.0f);
        host.allocations = 0;

        for (int block = 0; block < 40; ++block)
        {
            host.playHead.bpm = c.bpm;
            host.playHead.ppqPosition = c.ppq;
            host.playHead.playing = c.playing;
            auto buffer = test::sine (48000.0, 440.0, 128);
            host.process (buffer);
            ASSERT_TRUE (test::allFinite (buffer));
        }
        EXPECT_EQ (host.allocations, 0);

        EXPECT_TRUE (std::isfinite (p.ppqPosition));
        // The position must stay in [0, 7) for the seven-step sequence set above, whatever the
        // host reports.
        EXPECT_GE (p.seqPosition.load(), 0.0f);
        EXPECT_LT (p.seqPosition.load(), 7.0f);
        EXPECT_TRUE (std::isfinite (p.lfoPhase));
        EXPECT_TRUE (std::isfinite (p.outputModDisplay.current.load()));
    }

    // A tempo that is not a tempo counts as 120 BPM.
    test::Harness host;
    host.playHead.bpm = nan;
    host.run (0.01);
    // 2 beats per second is 120 BPM divided by 60.
    EXPECT_DOUBLE_EQ (host.processor.beatsPerSecond, 2.0);
}

TEST (Robustness, ResetClearsTheDetectorEnvelopes)
{
    test::Harness host;
    auto loud = test::sine (48000.0, 100.0, 4800, 1.0f);
    host.process (loud);
    auto& p = host.processor;
    EXPECT_GT (p.envelopeLevel, 0.0f);
    EXPECT_GT (p.gateEnvelope, 0.0f);

    // Seeded by hand so that its clearing is visible.
    p.feedbackMemory[0] = 0.5f;
    p.reset();
    EXPECT_EQ (p.envelopeLevel, 0.0f);
    EXPECT_EQ (p.gateEnvelope, 0.0f);
    EXPECT_EQ (p.feedbackMemory[0], 0.0f);
}

TEST (Robustness, AllocationCounterSeesHeapUse)
{
    // Every build counts operator new and delete: without that, the allocation tests would check
    // nothing and still pass.
    test::AllocationScope scope;
    {
        // Construction counts one and destruction another, hence 1 and then 2. Storing the address
        // in the volatile pointer keeps the allocation from being optimised away.
        std::vector<float> v (100);
        escaped = v.data();
        EXPECT_EQ (scope.count(), 1);
    }
    EXPECT_EQ (scope.count(), 2);

    // JUCE's own heap goes through malloc and free, its locks through pthread mutexes.
    if (test::AllocationScope::seesCHeap())
    {
        {
            juce::HeapBlock<float> block (100);
            escaped = block.get();
            EXPECT_EQ (scope.count(), 3);
        }
        EXPECT_EQ (scope.count(), 4);
    }

    if (test::AllocationScope::seesLocks())
    {
        const auto before = scope.count();
        juce::CriticalSection lock;
        {
            const juce::ScopedLock locked (lock);
        }
        EXPECT_EQ (scope.locks(), 1);
        // One lock and unlock of a CriticalSection counts as one lock and raises the total by one.
        EXPECT_EQ (scope.count(), before + 1);
    }
}

TEST (Robustness, BrokenStepDataCountsAsZero)
{
    test::Harness host;
    auto& p = host.processor;
    host.set ("modSeqOut", 100.0f);
    host.set ("modSeqDrive", 100.0f);
    // Every step value becomes NaN and every curve infinite. The step output must then be exactly
    // 0, and the output display must read the same 1.0 it shows at defaults.
    std::fill (std::begin (p.seqValues), std::end (p.seqValues), std::numeric_limits<float>::quiet_NaN());
    std::fill (std::begin (p.seqCurves), std::end (p.seqCurves), std::numeric_limits<float>::infinity());
    auto buffer = test::sine (48000.0, 440.0, 4800);
    host.process (buffer);
    EXPECT_TRUE (test::allFinite (buffer));
    EXPECT_EQ (p.seqOutput, 0.0f);
    EXPECT_FLOAT_EQ (p.outputModDisplay.current.load(), 1.0f);
}
