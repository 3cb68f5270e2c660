#include "engine/PluginProcessor.h"
#include "engine/vectorised/FrameVector.h"
#include "engine/vectorised/PairSteps.h"

namespace
{
// The vector the AVX builds' memoryless curves shape the frame with.
#if ZOLT_HAS_FRAME_VECTOR
using AvxCurveVector = FrameVector;
#else
using AvxCurveVector = StereoPair;
#endif

// Host positions beyond this many quarter notes (years of music) are not real positions.
constexpr double maxPlausiblePosition = 1.0e9;

float finiteOrSilence (float x)
{
    return std::isfinite (x) ? x : 0.0f;
}
} // namespace

void SkervanAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const auto numChannels = buffer.getNumChannels();
    const auto numSamples = buffer.getNumSamples();

    // Nothing to read or write: publishing averages over zero samples would publish NaN.
    if (numChannels == 0 || numSamples <= 0)
        return;

    if (! prepared)
    {
        buffer.clear();
        return;
    }

    juce::ScopedNoDenormals noDenormals;

    const auto hostRate = getSampleRate();
    if (hostRate > 0.0 && std::isfinite (hostRate) && (float) hostRate != sampleRate)
    {
        reprepareForSampleRate (hostRate);
        buffer.clear();
        return;
    }

    updateChangedGroups();

    if (optionsChanged.load())
    {
        optionsChanged.store (false);
        gainReductionInUse = gainReductionSetting.load();
        muteFeedbackInUse = muteFeedbackSetting.load();
        gainCompensationPending = true;
    }

    snapSmoothers = false;

    const auto numInputs = getTotalNumInputChannels();
    const auto numOutputs = juce::jmin (getTotalNumOutputChannels(), numChannels);
    stereoInput = numInputs > 1 && numChannels > 1;

    for (int channel = numInputs; channel < numOutputs; ++channel)
        buffer.clear (channel, 0, numSamples);

    readTransport();

    if (meterPeaksRead.load())
    {
        std::fill (std::begin (runningPeaks), std::end (runningPeaks), 0.0f);
        meterPeaksRead.store (false);
    }

    std::fill (std::begin (blockSums), std::end (blockSums), 0.0);

    // Step data comes from files and the editor: a broken value must not reach the modulation.
    // While a writer is at work the block runs on last block's copy.
    seqDataInUse.tryCopy ([this] {
        for (int i = 0; i < numSeqPoints; ++i)
        {
            seqValuesCopy[i] = finiteOrSilence (seqValues[i]);
            seqCurvesCopy[i] = finiteOrSilence (seqCurves[i]);
        }
    });

    // The limiter's gain buffer holds one prepared block: longer host blocks go in pieces.
    const auto piece = juce::jmax (1, preparedBlockSize);
    for (int start = 0; start < numSamples; start += piece)
    {
        const auto length = juce::jmin (piece, numSamples - start);
        limiterActive = false;
        processSampleLoop (buffer, start, length, numOutputs);

        if (limiterActive && effectOn)
        {
            float* channels[2] = { buffer.getWritePointer (0, start),
                                   buffer.getWritePointer (juce::jmin (1, numChannels - 1), start) };
            juce::AudioBuffer<float> stretch (channels, juce::jmin (2, numChannels), length);
            runLimiterPass (stretch, length);
        }
    }

    publishBlockValues (numSamples);
}

// The per-sample loop's body, built into each of its three builds below.
template <typename Vector>
forcedinline void SkervanAudioProcessor::runSampleLoop (juce::AudioBuffer<float>& buffer, int start, int numSamples,
                                                        int numOutputs)
{
    auto* left = buffer.getWritePointer (0, start);
    auto* right = buffer.getNumChannels() > 1 ? buffer.getWritePointer (1, start) : nullptr;
    const auto* rightIn = stereoInput ? right : left;
    const auto writeRight = numOutputs > 1 && right != nullptr;

    // Nothing inside the loop changes these; held in locals they stay in registers across the
    // stage calls instead of being reloaded from the processor for every sample.
    const auto effect = effectOn;
    // In "Limit" the limiter pass takes the output peaks, from the first sample on.
    const auto limiting = effect && currentOutputMode == 3;
    refreshInputBalance();
    pairstep::FourSums sums;
    sums.set (blockSums);
    // The summed values only move at the control tick.
    const auto summedValues = [this] { return pairstep::FourSums::of (driveAmount, toneAmount, feedbackDisplayValue, outputLevel); };
    auto addends = summedValues();
    refreshTickPairs();
    auto outputPeaks = pairstep::load (runningPeaks + 2);

    for (int i = 0; i < numSamples; ++i)
    {
        // A broken sample from the host is silence here, so that no filter state latches NaN.
        auto x = pairstep::finiteOrZero (StereoPair (left[i], rightIn[i]));

        processInputStage (x);
        runEnvelopeFollower (inputMid);

        if (modTickCounter == 0)
            runModulationTick();

        if (controlTickCounter == 0)
        {
            runControlTick();
            addends = summedValues();
            refreshTickPairs();
        }

        if (gainCompensationPending)
            updateGainCompensation();

        sums.add (addends);

        if (effect)
        {
            x = inputEqAndFeedback (x);
            x = driveStage (x);
            x = distortionStage<Vector> (x);
            x = toneStage (x);
            x = postEqStage (x);
        }

        // Stores the feedback memory even while the effect is off; the rest only while it is on.
        const auto dry = pairstep::load (drySample);
        x = outputStage (x, dry);

        // The output's and the input's mono sums side by side: ((l + r) / 2, (dry l + dry r) / 2).
        const auto monos = pairstep::pairSums (x, dry) * 0.5f;
        const auto monoOutput = monos.left();
        captureWaveformSample (monoOutput);
        pushSpectrumSamples (monoOutput, monos.right());

        if (! limiting)
            outputPeaks = stereo::max (pairstep::abs (x), outputPeaks);

        const auto l = x.left();
        const auto r = x.right();

        left[i] = l;
        if (writeRight)
            right[i] = r;

        if (++modTickCounter >= modTickDivisor)
            modTickCounter = 0;
        if (++controlTickCounter >= controlTickDivisor)
            controlTickCounter = 0;

        ppqPosition += ppqAdvancePerSample;
    }

    sums.get (blockSums);
    pairstep::store (runningPeaks + 2, outputPeaks);

    // A runaway tempo must not run the position off to infinity.
    if (! (std::abs (ppqPosition) < maxPlausiblePosition))
        ppqPosition = 0.0;
}

void SkervanAudioProcessor::processSampleLoop (juce::AudioBuffer<float>& buffer, int start, int numSamples,
                                               int numOutputs)
{
    switch (sampleLoopBuild)
    {
        case instructionset::Build::avx512: processSampleLoopAvx512 (buffer, start, numSamples, numOutputs); break;
        case instructionset::Build::avx2: processSampleLoopAvx2 (buffer, start, numSamples, numOutputs); break;
        case instructionset::Build::baseline: processSampleLoopBaseline (buffer, start, numSamples, numOutputs); break;
    }
}

void SkervanAudioProcessor::processSampleLoopBaseline (juce::AudioBuffer<float>& buffer, int start, int numSamples,
                                                       int numOutputs)
{
    runSampleLoop<StereoPair> (buffer, start, numSamples, numOutputs);
}

// Everything the loop calls is inlined into the AVX builds, so that all of it is built for
// their targets (where there are none, these are more baseline builds that are never taken).
ZOLT_AVX2_BUILD void SkervanAudioProcessor::processSampleLoopAvx2 (juce::AudioBuffer<float>& buffer, int start,
                                                                   int numSamples, int numOutputs)
{
    runSampleLoop<AvxCurveVector> (buffer, start, numSamples, numOutputs);
}

ZOLT_AVX512_BUILD void SkervanAudioProcessor::processSampleLoopAvx512 (juce::AudioBuffer<float>& buffer, int start,
                                                                       int numSamples, int numOutputs)
{
    runSampleLoop<AvxCurveVector> (buffer, start, numSamples, numOutputs);
}

void SkervanAudioProcessor::readTransport()
{
    auto bpm = 120.0;

    if (auto* playHead = getPlayHead())
    {
        if (const auto position = playHead->getPosition())
        {
            if (const auto hostBpm = position->getBpm(); hostBpm.hasValue() && std::isfinite (*hostBpm) && *hostBpm > 0.0)
                bpm = *hostBpm;

            if (! position->getIsPlaying())
            {
                feedbackMuted = muteFeedbackInUse;
            }
            else
            {
                feedbackMuted = false;
                if (const auto ppq = position->getPpqPosition();
                    ppq.hasValue() && std::isfinite (*ppq) && std::abs (*ppq) < maxPlausiblePosition)
                    ppqPosition = *ppq;
            }
        }
    }

    const auto secondsPerBeat = 60.0 / bpm;
    beatsPerSecond = 1.0 / secondsPerBeat;
    ppqAdvancePerSample = 1.0 / ((double) sampleRate * secondsPerBeat);
}

void SkervanAudioProcessor::reprepareForSampleRate (double newRate)
{
    snapSmoothers = true;
    setupForSampleRate (newRate, preparedBlockSize);
    reset();
    updateAllParameters();
}

void SkervanAudioProcessor::publishBlockValues (int numSamples)
{
    const auto n = (double) numSamples;
    toneModDisplay.current.store ((float) (blockSums[1] / n));
    driveModDisplay.current.store ((float) (blockSums[0] / n));
    feedbackModDisplay.current.store ((float) (blockSums[2] / n));
    outputModDisplay.current.store ((float) (blockSums[3] / n));
    seqPosition.store (seqStepPosition);

    for (size_t i = 0; i < meterPeaks.size(); ++i)
        meterPeaks[i].store (runningPeaks[i]);
}
