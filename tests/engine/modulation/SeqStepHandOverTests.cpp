#include <gtest/gtest.h>

#include "ProcessorHarness.h"
#include "engine/state/StateTestSupport.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

// The step arrays' hand-over between their writers and the audio thread. The threaded tests are
// the ones to run under ThreadSanitizer (ZOLT_SANITIZE_THREAD).
namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Every step of the sequence set to one value, every curve to its negative: a block that copies
// any mix of two such sequences shows it as steps that differ.
void fillSteps (SkervanAudioProcessor& p, float value)
{
    std::fill (std::begin (p.seqValues), std::end (p.seqValues), value);
    std::fill (std::begin (p.seqCurves), std::end (p.seqCurves), -value);
}

// The block's own copy: whole (one value throughout), and which value.
struct BlockSteps
{
    bool whole = true;
    float value = 0.0f;
};

BlockSteps blockSteps (const SkervanAudioProcessor& p)
{
    BlockSteps steps { true, p.seqValuesCopy[0] };

    for (int i = 0; i < SkervanAudioProcessor::numSeqPoints; ++i)
        steps.whole = steps.whole && p.seqValuesCopy[i] == steps.value && p.seqCurvesCopy[i] == -steps.value;

    return steps;
}

// Runs write on a thread of its own, over and over, while this thread processes blocks, until
// both have run long enough. Returns the blocks whose copy was not whole and counts the blocks
// that found a value other than the one before them.
struct Race
{
    int mixedBlocks = 0;
    int changes = 0;
    int blocks = 0;
    int writes = 0;
};

Race race (test::Harness& h, const std::function<void (int)>& write, std::chrono::milliseconds length)
{
    Race result;
    std::atomic<bool> stop { false };
    std::atomic<int> writes { 0 };

    std::thread writer ([&] {
        for (int n = 0; ! stop.load(); ++n)
        {
            write (n);
            writes.store (n + 1);
        }
    });

    juce::AudioBuffer<float> block (2, 64);
    float last = blockSteps (h.processor).value;
    const auto end = Clock::now() + length;

    // At least a few hundred of each, however slow the build, so that they meet.
    while (Clock::now() < end || result.blocks < 500 || writes.load() < 200)
    {
        block.clear();
        h.processor.processBlock (block, h.midi);
        ++result.blocks;

        const auto steps = blockSteps (h.processor);
        result.mixedBlocks += steps.whole ? 0 : 1;
        result.changes += steps.value != last ? 1 : 0;
        last = steps.value;
    }

    stop.store (true);
    writer.join();
    result.writes = writes.load();
    return result;
}
} // namespace

TEST (SeqStepHandOver, AWriterWaitsForACopyInProgress)
{
    SeqStepHandOver handOver;
    std::atomic<bool> copyStarted { false };
    std::atomic<bool> copyDone { false };
    bool copyDoneWhenWriting = false;

    std::thread audio ([&] {
        handOver.tryCopy ([&] {
            copyStarted.store (true);
            std::this_thread::sleep_for (50ms);
            copyDone.store (true);
        });
    });

    while (! copyStarted.load())
        std::this_thread::yield();

    handOver.write ([&] { copyDoneWhenWriting = copyDone.load(); });
    audio.join();
    EXPECT_TRUE (copyDoneWhenWriting);
}

TEST (SeqStepHandOver, ABlockThatFindsAWriterAtWorkRunsOnLastBlocksSteps)
{
    test::Harness h;
    juce::AudioBuffer<float> block (2, 64);
    h.processor.seqDataInUse.write ([&] { fillSteps (h.processor, 0.25f); });
    h.process (block);
    ASSERT_EQ (h.processor.seqValuesCopy[5], 0.25f);

    h.processor.seqDataInUse.write ([&] {
        fillSteps (h.processor, 0.75f);
        h.process (block); // the audio thread comes in while the writer is half-way
    });
    EXPECT_EQ (h.processor.seqValuesCopy[5], 0.25f);
    EXPECT_TRUE (blockSteps (h.processor).whole);

    h.process (block);
    EXPECT_EQ (h.processor.seqValuesCopy[5], 0.75f);
    EXPECT_EQ (h.processor.seqCurvesCopy[16], -0.75f);
}

// Under ThreadSanitizer this is the proof that writer and copy never touch the arrays at once.
TEST (SeqStepHandOver, AWritingThreadAgainstAProcessingThreadNeverMixesSteps)
{
    test::Harness h;
    const auto result = race (
        h,
        [&h] (int n) {
            // Written one point at a time, as the step editor's buttons do.
            const float value = (float) (n % 1000 + 1) / 1000.0f;
            h.processor.seqDataInUse.write ([&] {
                for (int i = 0; i < SkervanAudioProcessor::numSeqPoints; ++i)
                {
                    h.processor.seqValues[i] = value;
                    h.processor.seqCurves[i] = -value;
                }
            });
        },
        300ms);

    EXPECT_EQ (result.mixedBlocks, 0) << "of " << result.blocks << " blocks, " << result.writes << " writes";
    EXPECT_GT (result.changes, 0) << "the blocks took the writer's steps over";
}

TEST (SeqStepHandOver, ALoadDuringProcessingNeverLeavesABlockWithOldAndNewSteps)
{
    statetest::TempFolder temp;
    test::Harness h;
    juce::MemoryBlock chunks[2];
    juce::File presets[2];

    for (int k = 0; k < 2; ++k)
    {
        fillSteps (h.processor, k == 0 ? 0.2f : 0.8f);
        chunks[k] = statetest::chunkOf (h.processor);
        presets[k] = temp.file ("Steps " + juce::String (k) + ".mrlx");
        ASSERT_TRUE (h.processor.savePresetFile (presets[k]));
    }

    const struct
    {
        const char* loader;
        std::function<void (int)> load;
    } cases[] = {
        { "state", [&] (int n) { statetest::restore (h.processor, chunks[n % 2]); } },
        { "preset", [&] (int n) { h.processor.loadPresetFile (presets[n % 2]); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.loader);
        const auto result = race (h, c.load, 200ms);
        EXPECT_EQ (result.mixedBlocks, 0) << "of " << result.blocks << " blocks, " << result.writes << " loads";
        EXPECT_GT (result.changes, 0);
    }
}
