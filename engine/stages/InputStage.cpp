#include "engine/PluginProcessor.h"
#include "engine/stages/FastKernels.h"

void SkervanAudioProcessor::processInputStage (float& left, float& right)
{
    // The input gain ramps at the control rate and holds while the effect is off.
    if (effectOn)
    {
        if (controlTickCounter == 0)
            inputGainSmoother.getNextValue();
        const auto gain = inputGainSmoother.getCurrentValue();
        left *= gain;
        right *= gain;
    }

    runningPeaks[0] = juce::jmax (runningPeaks[0], std::abs (left));
    runningPeaks[1] = juce::jmax (runningPeaks[1], std::abs (right));

    drySample[0] = left;
    drySample[1] = right;
    inputMid = (left + right) * 0.5f;
    inputSide = (left - right) * 0.5f;

    if (stereoInput && effectOn)
    {
        if (midSideOn)
        {
            left = inputMid;
            right = inputSide;
        }
        left *= 1.0f - balanceAmount;
        right *= 1.0f + balanceAmount;
    }

    const auto d = std::abs (inputMid) - gateEnvelope;
    gateEnvelope += d * (d >= 0.0f ? gateAttackCoefficient : gateReleaseCoefficient);
    gateGain = gateEnvelope > gateThresholdGain
                 ? 1.0f
                 : juce::jmax (0.0f, 1.0f - (gateThresholdGain - gateEnvelope) * gateSlope);

    if (gateOn && effectOn)
    {
        left *= gateGain;
        right *= gateGain;
    }
}

void SkervanAudioProcessor::processInputEqAndFeedback (float& left, float& right)
{
    left = inputDcBlocker[0].processSample (left);
    right = inputDcBlocker[1].processSample (right);

    // Left and right side by side: two independent chains the processor can overlap. The filters'
    // saturation (filter modes) uses the fast tanh, within 1e-6 of the library's.
    auto* f = eqFilters;
    fastkernel::svf (f[0], left);
    fastkernel::svf (f[1], right);
    const auto filterMode = currentEqMode == 2 || currentEqMode == 3;
    if (filterMode)
    {
        left = f[0].getLowpass();
        right = f[1].getLowpass();
        fastkernel::svf (f[2], left);
        fastkernel::svf (f[3], right);
        left = f[2].getHighpass();
        right = f[3].getHighpass();
    }
    else
    {
        left = f[0].getOutputOverGain();
        right = f[1].getOutputOverGain();
        fastkernel::svf (f[2], left);
        fastkernel::svf (f[3], right);
        left = f[2].getOutputTimesGain();
        right = f[3].getOutputTimesGain();
    }

    if (feedbackMuted)
    {
        feedbackMemory[0] = feedbackMemory[1] = 0.0f;
        return;
    }

    // The feedback follows the gate's gain even while the gate itself is off.
    if (feedbackGateOn)
    {
        feedbackMemory[0] *= gateGain;
        feedbackMemory[1] *= gateGain;
    }

    left += feedbackAmount * feedbackMemory[0];
    right += feedbackAmount * feedbackMemory[1];
}

void SkervanAudioProcessor::updateEqFilters()
{
    // Runs at every control tick, but the amounts rarely move: set the filters up again only when
    // an input changed or a new sample rate left them unset (the same inputs give the same
    // coefficients).
    const auto filterMode = currentEqMode == 2 || currentEqMode == 3;
    const float setup[3] = { filterMode ? 1.0f : 0.0f, eqLowAmount, eqHighAmount };
    const auto allReady = std::all_of (std::begin (eqFilters), std::end (eqFilters),
                                       [] (const SvfFilter& f) { return f.ready; });
    if (allReady && std::equal (std::begin (setup), std::end (setup), std::begin (lastEqSetup)))
        return;
    std::copy (std::begin (setup), std::end (setup), std::begin (lastEqSetup));

    if (filterMode)
    {
        const auto low = midiNoteToHz (eqLowAmount * 91.7263f + 3.4868f);
        const auto high = midiNoteToHz (eqHighAmount * 55.0196f + 83.2131f);
        for (int c = 0; c < 2; ++c)
        {
            eqFilters[0 + c].setResonant (high, 0.125f, 10.0f);
            eqFilters[2 + c].setResonant (low, 0.125f, 10.0f);
            eqFilters[4 + c].setShelf (2.0f * low, 0.75f, 5.0f, 0.0f);
            eqFilters[6 + c].setShelf (0.5f * high, 0.75f, 0.0f, 5.0f);
        }
        return;
    }

    const auto lowGain = eqLowAmount * 24.0f - 12.0f;
    const auto highGain = eqHighAmount * 24.0f - 12.0f;
    for (int c = 0; c < 2; ++c)
    {
        eqFilters[0 + c].setShelf (100.0f, 0.5f, lowGain, 0.0f);
        eqFilters[2 + c].setShelf (10000.0f, 0.0f, 0.0f, highGain);
        eqFilters[4 + c].setShelf (100.0f, 0.5f, -0.5f * lowGain, 0.0f);
        eqFilters[6 + c].setShelf (10000.0f, 0.0f, 0.0f, -0.5f * highGain);
    }
}
