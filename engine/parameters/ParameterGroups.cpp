/*
 * Turns the parameter values into the processor's cached control state, one group at a time. Each
 * update function first clears its group's change flag. It then reads the parameters through
 * valueOf and indexOf, which replace non-finite or out-of-range values. Finally it sets smoother
 * targets or writes cached fields directly. updateChangedGroups runs only the groups whose flags
 * are raised, while updateAllParameters runs every group and also raises optionsChanged.
 */
#include "engine/PluginProcessor.h"

#include "engine/parameters/RateTables.h"

namespace
{
float decibelsToGain (float dB)
{
    // Decibels at or below -100 give a gain of exactly 0.
    return juce::Decibels::decibelsToGain (dB, -100.0f);
}

void updateSmoother (SkervanAudioProcessor::Smoother& smoother, float value, bool snap)
{
    // snap jumps the smoother to the value with no ramp; otherwise it ramps there from where it
    // is.
    if (snap)
        smoother.setCurrentAndTargetValue (value);
    else
        smoother.setTargetValue (value);
}

// 1 - 2^(-1 / samples): a one-pole smoother that covers half the distance in the given time.
float smoothingCoefficientForMs (float ms, float sampleRate)
{
    // Example: 10 ms at 48000 Hz is 480 samples, giving 1 - 2^(-1/480), about 0.00144; after 480
    // steps (2^(-1/480))^480 = 0.5 of the distance remains. 0 ms is raised to 0.02 samples, giving
    // 1 - 2^-50, an almost instant step.
    return 1.0f - std::pow (2.0f, -1.0f / juce::jmax (0.02f, ms * sampleRate * 0.001f));
}

// Hosts can hand over any normalised value, NaN included; the cached values must stay usable.
float valueOf (const PluginParameters::FloatParam* param)
{
    const auto value = param->get();
    // A NaN or infinite value falls back to the parameter's default, converted from its normalised
    // form into real units.
    return std::isfinite (value) ? value : param->convertFrom0to1 (param->getDefaultValue());
}

int indexOf (const juce::AudioParameterChoice* param)
{
    const auto last = param->choices.size() - 1;
    const auto normalised = static_cast<const juce::AudioProcessorParameter*> (param)->getValue();
    // Negative, zero and NaN values all give index 0, since NaN fails the comparison.
    if (! (normalised > 0.0f))
        return 0;
    // Rounds to the nearest choice. With 8 choices, last is 7, and a normalised 0.5 gives (int)
    // (3.5 + 0.5) = 4. Values above 1 are held to 1.
    return juce::jlimit (0, last, (int) (juce::jmin (normalised, 1.0f) * (float) last + 0.5f));
}

template <size_t N>
float lookUp (const float (&table)[N], int index)
{
    // An index outside the table is clamped to the first or last entry.
    return table[(size_t) juce::jlimit (0, (int) N - 1, index)];
}
} // namespace

void SkervanAudioProcessor::updateMain()
{
    // The flag is cleared before any parameter is read. A change that arrives during the update
    // therefore raises it again and is read at the next call.
    mainChanged.exchange (false);

    // Gains in dB become linear and percentages become 0 to 1. Each value pairs with the smoother
    // at the same position in targets.
    const float values[] = { decibelsToGain (valueOf (params.inputGain)), decibelsToGain (valueOf (params.outputGain)),
                             valueOf (params.drive) / 100.0f,             valueOf (params.character) / 100.0f,
                             valueOf (params.tone) / 100.0f,              valueOf (params.mix) / 100.0f };
    Smoother* const targets[] = { &inputGainSmoother, &outputGainSmoother, &driveSmoother,
                                  &characterSmoother, &toneSmoother,       &mixSmoother };

    for (size_t i = 0; i < std::size (values); ++i)
        updateSmoother (*targets[i], values[i], snapSmoothers);

    currentOutputMode = indexOf (params.outputMode);
    phaseInverted = params.phase->get();
    effectOn = params.effectEnabled->get();
}

void SkervanAudioProcessor::updateModes()
{
    modesChanged.exchange (false);

    // A mode's set-up runs only when its index differs from the current one, so repeated calls
    // with an unchanged mode leave the set-up as it is.
    if (const auto mode = indexOf (params.driveMode); mode != currentDriveMode)
    {
        currentDriveMode = mode;
        setupDriveMode();
    }

    if (const auto mode = indexOf (params.distortionMode); mode != currentDistortionMode)
    {
        currentDistortionMode = mode;
        setupDistortionMode();
    }

    if (const auto mode = indexOf (params.toneMode); mode != currentToneMode)
    {
        currentToneMode = mode;
        setupToneMode();
    }
}

void SkervanAudioProcessor::updateStereoGate()
{
    stereoGateChanged.exchange (false);

    midSideOn = params.stereoMode->get();
    balanceAmount = valueOf (params.stereoBalance) * 0.01f;
    gateOn = params.gateEnabled->get();
    gateThresholdGain = decibelsToGain (valueOf (params.gateTheshold));
    const auto amount = valueOf (params.gateAmount) * 0.01f;
    // Squared amount: 0 to 100% gives a slope of 1 to 11, and 50% gives 1 + 10 * 0.25 = 3.5.
    gateSlope = 1.0f + 10.0f * amount * amount;
    // The feedback smoother belongs to this group, with a target from -1 to 1.
    updateSmoother (feedbackSmoother, valueOf (params.feedback) * 0.01f, snapSmoothers);
    feedbackGateOn = params.feedbackGate->get();
}

void SkervanAudioProcessor::updateEq()
{
    eqChanged.exchange (false);

    currentEqMode = indexOf (params.eqMode);
    updateSmoother (eqLowSmoother, valueOf (params.eqLow) * 0.01f, snapSmoothers);
    updateSmoother (eqHighSmoother, valueOf (params.eqHigh) * 0.01f, snapSmoothers);
    updateSmoother (mudFreqSmoother, valueOf (params.mudFreq), snapSmoothers);
    updateSmoother (mudAmountSmoother, valueOf (params.mudAmount) * 0.01f, snapSmoothers);
    updateSmoother (shrillFreqSmoother, valueOf (params.shrillFreq), snapSmoothers);
    updateSmoother (shrillAmountSmoother, valueOf (params.shrillAmount) * 0.01f, snapSmoothers);
}

void SkervanAudioProcessor::updateModDepths()
{
    modDepthChanged.exchange (false);

    const auto movementAmount = valueOf (params.movement) / 100.0f;
    // Rows are the sources (envelope, LFO, sequencer) and columns the destinations (drive, tone,
    // feedback, output). This matches the indices runControlTick reads from modDepths.
    PluginParameters::FloatParam* const amounts[3][4] = {
        { params.modEnvDrive, params.modEnvTone, params.modEnvFb, params.modEnvOut },
        { params.modLfoDrive, params.modLfoTone, params.modLfoFb, params.modLfoOut },
        { params.modSeqDrive, params.modSeqTone, params.modSeqFb, params.modSeqOut },
    };

    for (int source = 0; source < 3; ++source)
    {
        for (int destination = 0; destination < 3; ++destination)
        {
            // Squared response that keeps the sign: fine control near zero.
            const auto p = valueOf (amounts[source][destination]) / 100.0f;
            // Example: -50% gives -0.5 * 0.5 = -0.25, times the movement amount.
            modDepths[source][destination] = p * std::abs (p) * movementAmount;
        }

        // The output column stays linear and is in decibels: 100% at full movement is 36 dB.
        const auto p = valueOf (amounts[source][3]) / 100.0f;
        modDepths[source][3] = p * movementAmount * 36.0f; // dB
    }

    // The LFO swings both ways; the envelope and the sequencer only push the way of their sign.
    ModDisplayValues* const displays[4] = { &driveModDisplay, &toneModDisplay, &feedbackModDisplay,
                                            &outputModDisplay };
    for (int destination = 0; destination < 4; ++destination)
    {
        const auto e = modDepths[0][destination];
        const auto l = modDepths[1][destination];
        const auto s = modDepths[2][destination];
        // Example: e = 0.2, l = 0.1 and s = -0.3 give below = 0.1 + 0.3 = 0.4 and above = 0.1 +
        // 0.2 = 0.3.
        const auto below = std::abs (l) + (e < 0.0f ? std::abs (e) : 0.0f) + (s < 0.0f ? std::abs (s) : 0.0f);
        const auto above = std::abs (l) + (e >= 0.0f ? e : 0.0f) + (s >= 0.0f ? s : 0.0f);
        displays[destination]->below.exchange (below);
        displays[destination]->above.exchange (above);
    }
}

void SkervanAudioProcessor::updateEnvFollower()
{
    envChanged.exchange (false);

    envGainLinear = decibelsToGain (valueOf (params.envGain));
    // Both coefficients use the current sampleRate.
    envAttackCoefficient = smoothingCoefficientForMs (valueOf (params.envAttack), sampleRate);
    envReleaseCoefficient = smoothingCoefficientForMs (valueOf (params.envRelease), sampleRate);
}

void SkervanAudioProcessor::updateLfo()
{
    lfoChanged.exchange (false);

    lfoAmpModAmount = valueOf (params.lfoAmpMod) / 100.0f;
    lfoFreqModAmount = valueOf (params.lfoFreqMod) / 100.0f;
    // The mod LFO's rate becomes a multiplier here. The main LFO keeps its index, which runLfos
    // shifts by the frequency modulation before its own lookup.
    modLfoRateMultiplier = lookUp (lfoRateMultipliers, indexOf (params.lfoModRate));
    currentModLfoShape = indexOf (params.lfoModShape);
    currentLfoRate = indexOf (params.lfoRate);
    currentLfoShape = indexOf (params.lfoShape);
    lfoOffsetAmount = valueOf (params.lfoOffset) / 100.0f;
    modLfoOffsetAmount = valueOf (params.lfoModOffset) / 100.0f;
}

void SkervanAudioProcessor::updateSequencer()
{
    seqChanged.exchange (false);

    seqStepsPerBeat = lookUp (seqRateMultipliers, indexOf (params.seqRate));
    // The length divides the sequencer's position: keep it in 2..16 whatever the host sent.
    currentSeqLength = juce::jlimit (2, 16, juce::roundToInt (valueOf (params.seqLength)));
}

void SkervanAudioProcessor::updateAllParameters()
{
    updateModes();
    updateMain();
    updateStereoGate();
    updateEq();
    updateEnvFollower();
    updateLfo();
    updateSequencer();
    updateModDepths();
    // Only the full update raises optionsChanged; updateChangedGroups never does.
    optionsChanged.exchange (true);
}

void SkervanAudioProcessor::updateChangedGroups()
{
    // Each group runs only when its flag is set, modes first, in the same order as
    // updateAllParameters.
    if (modesChanged.load())      updateModes();
    if (mainChanged.load())       updateMain();
    if (stereoGateChanged.load()) updateStereoGate();
    if (eqChanged.load())         updateEq();
    if (envChanged.load())        updateEnvFollower();
    if (lfoChanged.load())        updateLfo();
    if (seqChanged.load())        updateSequencer();
    if (modDepthChanged.load())   updateModDepths();
}
