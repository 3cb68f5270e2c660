#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "engine/PluginProcessor.h"

// What the engine benchmark measures: processBlock driven as a host drives it, and a reference
// chain built from JUCE's DSP module on the same signal.
namespace bench
{
constexpr int blockSize = 512;
constexpr int startupCase = 15; // after the fifteen distortion modes

// The build of the per-sample loop to measure: the widest the processor runs, or the one --baseline-build or
// --avx2-build asks for.
inline instructionset::Build sampleLoopBuild = instructionset::widest();

struct PlayingHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (120.0);
        info.setPpqPosition (ppq);
        info.setIsPlaying (true);
        return info;
    }

    double ppq = 0.0;
};

// A few seconds of a stereo test signal: two detuned saw-ish tones and a little noise, about
// -10 dBFS, so that every mode distorts and the envelope follower moves.
juce::AudioBuffer<float> makeSignal (double rate, double seconds);

// The processor prepared at the rate and set for one case: a distortion mode 0 ... 14 with its
// matching drive mode, drive 100 %, character 50 %, every modulation source busy and output
// "Limit"; or the start-up settings for startupCase.
struct EngineCase
{
    EngineCase (double rate, int caseIndex);
    ~EngineCase();

    void processNextBlock();

    double rate;
    juce::AudioBuffer<float> signal;
    juce::AudioBuffer<float> block { 2, blockSize };
    int position = 0;
    PlayingHead head;
    juce::MidiBuffer midi;
    std::unique_ptr<SkervanAudioProcessor> processor;
};

// The reference: 4x polyphase IIR oversampling, a tanh waveshaper and two IIR filters per channel.
struct ReferenceChain
{
    explicit ReferenceChain (double rate);

    void processNextBlock();

    juce::AudioBuffer<float> signal;
    juce::AudioBuffer<float> block { 2, blockSize };
    int position = 0;
    juce::dsp::Oversampling<float> oversampling { 2, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false };
    juce::dsp::WaveShaper<float, float (*) (float)> shaper { [] (float x) { return std::tanh (x); } };
    juce::dsp::IIR::Filter<float> lowCut[2];
    juce::dsp::IIR::Filter<float> highCut[2];
};

juce::String caseName (int caseIndex);
} // namespace bench
