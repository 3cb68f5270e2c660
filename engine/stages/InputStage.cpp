#include "engine/PluginProcessor.h"
#include "engine/vectorised/PairSteps.h"
#include "engine/dsp/FastMath.h"

void SkervanAudioProcessor::processInputStage (float& left, float& right)
{
    refreshInputBalance();
    throughPair (left, right, [this] (StereoPair x) { processInputStage (x); return x; });
}

void SkervanAudioProcessor::processInputStage (StereoPair& x)
{
    // The input gain ramps at the control rate and holds while the effect is off.
    if (effectOn)
    {
        if (controlTickCounter == 0)
        {
            inputGainSmoother.getNextValue();
            inputGains = StereoPair::both (inputGainSmoother.getCurrentValue());
        }
        x = x * inputGains;
    }

    // max (|x|, peak) keeps the peak where |x| is not larger, as jmax (peak, |x|) does.
    pairstep::store (runningPeaks, stereo::max (pairstep::abs (x), pairstep::load (runningPeaks)));
    pairstep::store (drySample, x);

    const auto midSide = pairstep::midSide (x);
    inputMid = midSide.left();

    if (stereoInput && effectOn)
    {
        if (midSideOn)
            x = midSide;
        x = x * inputBalanceGains;
    }

    const auto d = std::abs (inputMid) - gateEnvelope;
    // The coefficient chosen by masking, not by a branch: the signal decides it afresh at every
    // sample, and a mispredicted branch costs more than both loads.
    gateEnvelope += d * fastmath::select (d >= 0.0f, gateAttackCoefficient, gateReleaseCoefficient);
    // The gain holds no memory of its own: formed only while the gate or the feedback reads it.
    if (gateGainRead)
        gateGain = gateEnvelope > gateThresholdGain
                     ? 1.0f
                     : juce::jmax (0.0f, 1.0f - (gateThresholdGain - gateEnvelope) * gateSlope);

    if (gateOn && effectOn)
        x = x * gateGain;
}

void SkervanAudioProcessor::refreshInputBalance()
{
    inputBalanceGains = StereoPair (1.0f - balanceAmount, 1.0f + balanceAmount);
    inputGains = StereoPair::both (inputGainSmoother.getCurrentValue());
    gateGainRead = effectOn && (gateOn || feedbackGateOn);
}

void SkervanAudioProcessor::processInputEqAndFeedback (float& left, float& right)
{
    throughPair (left, right, [this] (StereoPair x) { processInputEqAndFeedback (x); return x; });
}

void SkervanAudioProcessor::processInputEqAndFeedback (StereoPair& x)
{
    refreshTickPairs();
    x = inputEqAndFeedback (x);
}

StereoPair SkervanAudioProcessor::inputEqAndFeedback (StereoPair x)
{
    x = pairstep::highpass (inputDcBlocker, x);

    // The filters' saturation (filter modes) uses the fast tanh, within 1e-6 of the library's. The
    // mode can switch a few samples before the next tick sets the filters up for it: which output
    // is read follows the mode, how the filters step follows their set-up.
    auto& first = eqFilters[0];
    auto& second = eqFilters[1];
    const auto filterMode = currentEqMode == 2 || currentEqMode == 3;
    const auto leanSteps = [&] (auto saturated)
    {
        constexpr bool s = decltype (saturated)::value;
        if (filterMode)
        {
            x = pairstep::twoPole<s> (first, inputEqDampingPlusG[0], x).lowpass;
            x = pairstep::twoPole<s> (second, inputEqDampingPlusG[1], x).highpass;
        }
        else
        {
            if constexpr (s)
            {
                x = pairstep::twoPole<s> (first, inputEqDampingPlusG[0], x).shelf * first.lowGain;
                x = pairstep::twoPole<s> (second, inputEqDampingPlusG[1], x).shelf * second.highGain;
            }
            else
            {
                x = inputEqShelves[0].process (first, inputEqDampingPlusG[0], x);
                x = inputEqShelves[1].process (second, inputEqDampingPlusG[1], x);
            }
        }
    };

    if (inputEqStep == pairstep::SvfStep::plain)
    {
        leanSteps (std::false_type {});
    }
    else if (inputEqStep == pairstep::SvfStep::saturating)
    {
        leanSteps (std::true_type {});
    }
    else
    {
        // Not set up yet: the filters pass over the sample and their outputs stay as they were.
        first.process (x);
        x = filterMode ? first.lowpassOut : first.getOutputOverGain();
        second.process (x);
        x = filterMode ? second.highpassOut : second.getOutputTimesGain();
    }

    if (feedbackMuted)
    {
        feedbackMemory[0] = feedbackMemory[1] = 0.0f;
        return x;
    }

    // The feedback follows the gate's gain even while the gate itself is off.
    // One load of the pair, as the output stage stores it.
    auto memory = pairstep::load (feedbackMemory);
    if (feedbackGateOn)
    {
        memory = memory * gateGain;
        pairstep::store (feedbackMemory, memory);
    }

    return x + feedbackGains * memory;
}

void SkervanAudioProcessor::updateEqFilters()
{
    // Runs at every control tick, but the amounts rarely move: set the filters up again only when
    // an input changed or a new sample rate left them unset (the same inputs give the same
    // coefficients).
    const auto filterMode = currentEqMode == 2 || currentEqMode == 3;
    const float setup[3] = { filterMode ? 1.0f : 0.0f, eqLowAmount, eqHighAmount };
    // One test over all inputs and flags (no early exits): this runs every tick.
    const auto allReady = eqFilters[0].design.ready & eqFilters[1].design.ready & eqFilters[2].design.ready
                        & eqFilters[3].design.ready;
    const auto same = (setup[0] == lastEqSetup[0]) & (setup[1] == lastEqSetup[1]) & (setup[2] == lastEqSetup[2]);
    if (allReady & same)
        return;
    std::copy (std::begin (setup), std::end (setup), std::begin (lastEqSetup));

    if (filterMode)
    {
        const auto low = midiNoteToHz (eqLowAmount * 91.7263f + 3.4868f);
        const auto high = midiNoteToHz (eqHighAmount * 55.0196f + 83.2131f);
        eqFilters[0].setUp ([high] (SvfFilter& f) { f.setResonant (high, 0.125f, 10.0f); });
        eqFilters[1].setUp ([low] (SvfFilter& f) { f.setResonant (low, 0.125f, 10.0f); });
        eqFilters[2].setUp ([low] (SvfFilter& f) { f.setShelf (2.0f * low, 0.75f, 5.0f, 0.0f); });
        eqFilters[3].setUp ([high] (SvfFilter& f) { f.setShelf (0.5f * high, 0.75f, 0.0f, 5.0f); });
    }
    else
    {
        const auto lowGain = eqLowAmount * 24.0f - 12.0f;
        const auto highGain = eqHighAmount * 24.0f - 12.0f;
        eqFilters[0].setUp ([lowGain] (SvfFilter& f) { f.setShelf (100.0f, 0.5f, lowGain, 0.0f); });
        eqFilters[1].setUp ([highGain] (SvfFilter& f) { f.setShelf (10000.0f, 0.0f, 0.0f, highGain); });
        eqFilters[2].setUp ([lowGain] (SvfFilter& f) { f.setShelf (100.0f, 0.5f, -0.5f * lowGain, 0.0f); });
        eqFilters[3].setUp ([highGain] (SvfFilter& f) { f.setShelf (10000.0f, 0.0f, 0.0f, -0.5f * highGain); });
    }

    refreshInputEqStep();
}

void SkervanAudioProcessor::refreshInputEqStep()
{
    const auto first = pairstep::stepFor (eqFilters[0]);
    inputEqStep = first == pairstep::stepFor (eqFilters[1]) ? first : pairstep::SvfStep::generic;
    for (int k = 0; k < 2; ++k)
        inputEqDampingPlusG[k] = eqFilters[k].damping + eqFilters[k].g;
    inputEqShelves[0].setUp (eqFilters[0], eqFilters[0].design.lowGain);
    inputEqShelves[1].setUp (eqFilters[1], eqFilters[1].design.highGain);
}
