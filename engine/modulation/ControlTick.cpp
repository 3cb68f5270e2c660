#include "engine/PluginProcessor.h"

// The control tick: every controlTickDivisor samples the smoothers move and the filters that
// follow them are set up anew. ZOLT_MOSTLY marks a condition that holds at almost every tick, so
// that the compiler lays out that path straight.
#if defined(__GNUC__)
 #define ZOLT_MOSTLY(condition) __builtin_expect (! ! (condition), 1)
#else
 #define ZOLT_MOSTLY(condition) (condition)
#endif

namespace
{
// What getNextValue gives. Most smoothers sit still at most ticks: their target is read on the
// straight path instead of behind a jump.
forcedinline float nextValue (SkervanAudioProcessor::Smoother& smoother) noexcept
{
    if (ZOLT_MOSTLY (! smoother.isSmoothing()))
        return smoother.getTargetValue();
    return smoother.getNextValue();
}
} // namespace

void SkervanAudioProcessor::runControlTick()
{
    const auto lfo = lfoValueSmoother.getNextValue();
    const auto modulated = [&] (float smoothed, int destination)
    {
        return seqOutput * modDepths[2][destination] + smoothed + modDepths[0][destination] * envelopeLevel
             + lfo * modDepths[1][destination];
    };

    driveAmount = safeClamp (modulated (nextValue (driveSmoother), 0), 0.0f, 1.0f);
    if (driveAmount != lastDriveAmount)
    {
        bigFuzzMidGain = 1.0f + 45.0f * driveAmount;
        updateDriveFilters();
        // These distortion modes shape their filters by the drive as well.
        if (currentDistortionMode == 9 || currentDistortionMode == 10)
            lastCharacterAmount = -1.0f;
        lastDriveAmount = driveAmount;
    }

    characterAmount = nextValue (characterSmoother);
    if (characterAmount != lastCharacterAmount)
    {
        updateDistortionFilters();
        lastCharacterAmount = characterAmount;
    }

    toneAmount = safeClamp (modulated (nextValue (toneSmoother), 1), 0.0f, 1.0f);
    if (toneAmount != lastToneAmount)
    {
        updateToneFilters();
        lastToneAmount = toneAmount;
    }

    feedbackAmount = safeClamp (modulated (nextValue (feedbackSmoother), 2), -1.0f, 1.0f) * feedbackScale;
    feedbackDisplayValue = (feedbackAmount / feedbackScale + 1.0f) * 0.5f;

    eqLowAmount = nextValue (eqLowSmoother);
    eqHighAmount = nextValue (eqHighSmoother);
    updateEqFilters();

    // The logarithm and the power only for inputs that moved: the same input gives the same value.
    const auto gain = nextValue (outputGainSmoother);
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

    cleanupMudAmount = nextValue (mudAmountSmoother);
    cleanupMudFrequency = nextValue (mudFreqSmoother);
    cleanupShrillAmount = nextValue (shrillAmountSmoother);
    cleanupShrillFrequency = nextValue (shrillFreqSmoother);
    updateCleanupFilters();

    const auto mix = nextValue (mixSmoother);
    mixSquared = mix * mix;
}
