#include "engine/PluginProcessor.h"

void SkervanAudioProcessor::runControlTick()
{
    const auto lfo = lfoValueSmoother.getNextValue();
    const auto modulated = [&] (float smoothed, int destination)
    {
        return seqOutput * modDepths[2][destination] + smoothed + modDepths[0][destination] * envelopeLevel
             + lfo * modDepths[1][destination];
    };

    driveAmount = safeClamp (modulated (driveSmoother.getNextValue(), 0), 0.0f, 1.0f);
    if (driveAmount != lastDriveAmount)
    {
        bigFuzzMidGain = 1.0f + 45.0f * driveAmount;
        updateDriveFilters();
        // These distortion modes shape their filters by the drive as well.
        if (currentDistortionMode == 9 || currentDistortionMode == 10)
            lastCharacterAmount = -1.0f;
        lastDriveAmount = driveAmount;
    }

    characterAmount = characterSmoother.getNextValue();
    if (characterAmount != lastCharacterAmount)
    {
        updateDistortionFilters();
        lastCharacterAmount = characterAmount;
    }

    toneAmount = safeClamp (modulated (toneSmoother.getNextValue(), 1), 0.0f, 1.0f);
    if (toneAmount != lastToneAmount)
    {
        updateToneFilters();
        lastToneAmount = toneAmount;
    }

    feedbackAmount = safeClamp (modulated (feedbackSmoother.getNextValue(), 2), -1.0f, 1.0f) * feedbackScale;
    feedbackDisplayValue = (feedbackAmount / feedbackScale + 1.0f) * 0.5f;

    eqLowAmount = eqLowSmoother.getNextValue();
    eqHighAmount = eqHighSmoother.getNextValue();
    updateEqFilters();

    // The logarithm and the power only for inputs that moved: the same input gives the same value.
    const auto gain = outputGainSmoother.getNextValue();
    if (gain != lastOutputGain)
    {
        lastOutputGain = gain;
        lastOutputGainDb = gain > 0.0f ? juce::jmax (20.0f * std::log10 (gain), -100.0f) : -100.0f;
    }
    auto dB = lastOutputGainDb;
    dB += modDepths[0][3] * envelopeLevel;
    dB += seqOutput * modDepths[2][3];
    dB += lfo * modDepths[1][3];
    dB = safeClamp (dB, -100.0f, 12.0f);
    if (dB != lastOutputDb)
    {
        lastOutputDb = dB;
        lastOutputLevel = levelFromDecibels (dB);
    }
    outputLevel = lastOutputLevel;

    cleanupMudAmount = mudAmountSmoother.getNextValue();
    cleanupMudFrequency = mudFreqSmoother.getNextValue();
    cleanupShrillAmount = shrillAmountSmoother.getNextValue();
    cleanupShrillFrequency = shrillFreqSmoother.getNextValue();
    updateCleanupFilters();

    const auto mix = mixSmoother.getNextValue();
    mixSquared = mix * mix;
}
