#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/AllocationCounter.h"
#include "engine/PluginProcessor.h"

// Drives the processor the way a host does: the buses as the processor sets them up (stereo in
// and out, active by default), a play head of our own, blocks of any size.
namespace test
{
struct FakePlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! available)
            return {};

        PositionInfo info;
        info.setBpm (bpm);
        info.setPpqPosition (ppqPosition);
        info.setIsPlaying (playing);
        info.setTimeInSamples (timeInSamples);
        return info;
    }

    bool available = true;
    double bpm = 120.0;
    double ppqPosition = 0.0;
    juce::int64 timeInSamples = 0;
    bool playing = false;
};

// The build of the per-sample loop every harness takes: the widest the processor runs, or the one the test runner
// is told (--baseline-build, --avx2-build), so that further runs of the suite cover the narrower
// builds on processors that would take a wider one.
inline instructionset::Build& sampleLoopBuild()
{
    static auto value = instructionset::widest();
    return value;
}

struct Harness
{
    // inputChannels 1 gives a mono-in, stereo-out instance.
    explicit Harness (double rate = 48000.0, int block = 512, bool prepare = true, int inputChannels = 2)
        : sampleRate (rate), blockSize (block)
    {
        processor.setSampleLoopBuild (sampleLoopBuild());
        if (inputChannels != 2)
            processor.setPlayConfigDetails (inputChannels, 2, rate, block);
        processor.setPlayHead (&playHead);
        if (prepare)
            prepareToPlay();
    }

    ~Harness() { processor.setPlayHead (nullptr); }

    void prepareToPlay()
    {
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    // Sets a parameter in its own units, as an editor attachment or host automation would.
    void set (const juce::String& id, float value)
    {
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (processor.apvts.getParameter (id));
        jassert (p != nullptr);
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    // The host switches its rate without preparing again (some hosts do).
    void changeRateWithoutPreparing (double rate)
    {
        sampleRate = rate;
        processor.setRateAndBufferSizeDetails (rate, blockSize);
    }

    // Sets a parameter and runs one block so that the processor takes it over.
    void apply (const juce::String& id, float value)
    {
        set (id, value);
        juce::AudioBuffer<float> one (2, 1);
        one.clear();
        process (one);
    }

    // Heap allocations and frees counted inside processBlock, summed over every block processed
    // through process(); tests zero it where they start counting.
    long allocations = 0;

    // Processes the buffer in place in host-sized blocks; advances the play head when playing.
    void process (juce::AudioBuffer<float>& buffer, int block = 0)
    {
        block = block > 0 ? block : blockSize;
        for (int start = 0; start < buffer.getNumSamples(); start += block)
        {
            const auto n = juce::jmin (block, buffer.getNumSamples() - start);
            juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, n);
            {
                AllocationScope scope;
                processor.processBlock (view, midi);
                allocations += scope.count();
            }
            if (playHead.playing)
            {
                playHead.timeInSamples += n;
                playHead.ppqPosition += n / sampleRate * playHead.bpm / 60.0;
            }
        }
    }

    // Runs silence for the given time, letting smoothers settle.
    void run (double seconds, int channels = 2)
    {
        juce::AudioBuffer<float> silence (channels, (int) (seconds * sampleRate));
        silence.clear();
        process (silence);
    }

    double sampleRate;
    int blockSize;
    SkervanAudioProcessor processor;
    FakePlayHead playHead;
    juce::MidiBuffer midi;
};

inline juce::AudioBuffer<float> sine (double rate, double hz, int numSamples, float amplitude = 0.5f,
                                      int channels = 2)
{
    juce::AudioBuffer<float> buffer (channels, numSamples);
    for (int i = 0; i < numSamples; ++i)
    {
        const auto v = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * hz * i / rate);
        for (int c = 0; c < channels; ++c)
            buffer.setSample (c, i, v);
    }
    return buffer;
}

inline bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (c, i)))
                return false;
    return true;
}
} // namespace test
