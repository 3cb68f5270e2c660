/*
 * Builds the two workloads the engine benchmark times: an EngineCase that drives the plug-in
 * processor block by block as a host would, and a ReferenceChain of JUCE DSP stages fed the same
 * synthetic stereo signal. Both loop over one two-second signal through copyNextBlock, so each
 * timed call processes exactly blockSize fresh samples per channel. caseName labels a case index
 * for the summary table, pairing each distortion mode with the drive mode its constructor set.
 */
#include "BenchmarkCases.h"

#include "engine/parameters/ModeNames.h"

namespace bench
{
namespace
{
// The drive mode that suits each distortion mode, so that all eight drive modes are measured.
constexpr int matchingDriveMode[15] = { 0, 1, 4, 2, 1, 2, 3, 6, 7, 0, 0, 2, 5, 4, 3 };

// Sets a parameter by its plain value. The parameter's own range maps the value to 0...1 before
// the host-style notification, so callers pass units such as 100 for drive or a choice index. The
// id must name a ranged parameter, and the assertion checks that only in debug builds.
void setParameter (SkervanAudioProcessor& p, const juce::String& id, float value)
{
    auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p.apvts.getParameter (id));
    jassert (parameter != nullptr);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

void copyNextBlock (const juce::AudioBuffer<float>& signal, juce::AudioBuffer<float>& block, int& position)
{
    // Wraps to the start when a whole block no longer fits. makeSignal rounds the length down to a
    // multiple of blockSize, so the wrap falls exactly at the end: 88064 samples at 44100 Hz give
    // 172 blocks, and then position returns to 0.
    if (position + blockSize > signal.getNumSamples())
        position = 0;
    for (int c = 0; c < 2; ++c)
        block.copyFrom (c, 0, signal, c, position, blockSize);
    position += blockSize;
}
} // namespace

juce::AudioBuffer<float> makeSignal (double rate, double seconds)
{
    // Integer division drops the partial block: 44100 × 2 = 88200 samples become 172 × 512 =
    // 88064.
    const auto length = (int) (rate * seconds) / blockSize * blockSize;
    juce::AudioBuffer<float> signal (2, length);
    // A fixed seed makes the noise, and so every run's input, the same.
    juce::Random random (20261213);
    double phases[2] {};
    const double frequencies[2] = { 110.0, 110.7 };
    for (int i = 0; i < length; ++i)
    {
        // A slow swell so that the envelope follower has something to follow.
        const auto swell = 0.6 + 0.4 * std::sin (juce::MathConstants<double>::twoPi * 0.5 * i / rate);
        for (int c = 0; c < 2; ++c)
        {
            phases[c] += frequencies[c] / rate;
            // Keeps each phase in [0, 1), so the saw term 2·phase − 1 stays in [−1, 1].
            phases[c] -= std::floor (phases[c]);
            const auto tone = std::sin (juce::MathConstants<double>::twoPi * phases[c]) + 0.3 * (2.0 * phases[c] - 1.0);
            // The tone peaks at 1.3, so with the swell at 1 plus the noise each sample stays
            // within about ±0.4.
            signal.setSample (c, i, (float) (0.3 * swell * tone + 0.01 * (random.nextFloat() * 2.0f - 1.0f)));
        }
    }
    return signal;
}

EngineCase::EngineCase (double sampleRate, int caseIndex)
    : rate (sampleRate), signal (makeSignal (sampleRate, 2.0)), processor (std::make_unique<SkervanAudioProcessor>())
{
    auto& p = *processor;
    p.setPlayHead (&head);
    p.setSampleLoopBuild (sampleLoopBuild);

    // Distortion cases 0...14 get the busy settings, while startupCase keeps the values the
    // processor starts with.
    if (caseIndex < startupCase)
    {
        setParameter (p, "distortionMode", (float) caseIndex);
        setParameter (p, "driveMode", (float) matchingDriveMode[caseIndex]);
        setParameter (p, "drive", 100.0f);
        setParameter (p, "character", 50.0f);
        setParameter (p, "outputMode", 3.0f);
        setParameter (p, "modEnvDrive", -60.0f);
        setParameter (p, "modLfoDrive", 40.0f);
        setParameter (p, "modSeqDrive", -50.0f);
        setParameter (p, "modEnvTone", 40.0f);
        setParameter (p, "modLfoTone", 30.0f);
        setParameter (p, "modSeqOut", 30.0f);
        setParameter (p, "lfoRate", 11.0f); // "1/16"
        for (int i = 0; i < SkervanAudioProcessor::numSeqPoints; ++i)
        {
            // Because 5 and 8 share no factor, (i·5) mod 8 visits all eight levels 0, 5/7, 2/7, 1,
            // 4/7, ... before repeating, so neighbouring sequencer steps jump.
            p.seqValues[i] = (float) ((i * 5) % 8) / 7.0f;
            p.seqCurves[i] = (i % 3 == 0) ? 0.5f : -0.3f;
        }
    }

    // Rate and block size are set before prepareToPlay, so the processor prepares for the block
    // size that every timed call then uses.
    p.setRateAndBufferSizeDetails (rate, blockSize);
    p.prepareToPlay (rate, blockSize);

    // Let the smoothers and envelopes settle before anything is measured.
    for (int i = 0; i < (int) (rate / blockSize); ++i)
        processNextBlock();
}

EngineCase::~EngineCase()
{
    // Clears the processor's pointer to head before the members are destroyed.
    processor->setPlayHead (nullptr);
}

void EngineCase::processNextBlock()
{
    copyNextBlock (signal, block, position);
    processor->processBlock (block, midi);
    // At PlayingHead's fixed 120 bpm, one second is two quarter notes. At 48 kHz the position
    // therefore advances by 512 / 48000 × 2 ≈ 0.0213 ppq per block.
    head.ppq += blockSize / rate * 2.0;
}

ReferenceChain::ReferenceChain (double rate) : signal (makeSignal (rate, 2.0))
{
    // The oversampler needs its maximum block size before the first processSamplesUp.
    oversampling.initProcessing (blockSize);
    const auto lowCoefficients = juce::dsp::IIR::Coefficients<float>::makeHighPass (rate, 30.0);
    const auto highCoefficients = juce::dsp::IIR::Coefficients<float>::makeLowPass (rate, 8000.0);
    for (int c = 0; c < 2; ++c)
    {
        lowCut[c].coefficients = lowCoefficients;
        highCut[c].coefficients = highCoefficients;
    }
}

void ReferenceChain::processNextBlock()
{
    copyNextBlock (signal, block, position);
    juce::dsp::AudioBlock<float> audio (block);

    for (int c = 0; c < 2; ++c)
    {
        auto* samples = block.getWritePointer (c);
        for (int i = 0; i < blockSize; ++i)
            samples[i] = lowCut[c].processSample (8.0f * samples[i]);
    }

    // Two stages of 2× give 4× oversampling. processSamplesDown writes the result back through
    // audio, which views block, so block holds the shaped signal for the 8 kHz low-pass.
    auto oversampled = oversampling.processSamplesUp (audio);
    shaper.process (juce::dsp::ProcessContextReplacing<float> (oversampled));
    oversampling.processSamplesDown (audio);

    for (int c = 0; c < 2; ++c)
    {
        auto* samples = block.getWritePointer (c);
        for (int i = 0; i < blockSize; ++i)
            samples[i] = highCut[c].processSample (samples[i]);
    }
}

juce::String caseName (int caseIndex)
{
    // Indices 0...14 name a distortion mode together with its matching drive mode.
    if (caseIndex == startupCase)
        return "Start-up";
    return distortionModeNames[caseIndex] + " / " + driveModeNames[matchingDriveMode[caseIndex]];
}
} // namespace bench
