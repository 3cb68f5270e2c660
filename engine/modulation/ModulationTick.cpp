#include "engine/PluginProcessor.h"

#include "engine/parameters/RateTables.h"
#include "engine/modulation/Rounding.h"
#include "engine/dsp/FastMath.h"

void SkervanAudioProcessor::runEnvelopeFollower (float mid)
{
    const auto x = std::abs (mid) * envGainLinear;
    const auto d = x - envelopeLevel;
    // Chosen by masking: the signal decides it afresh at every sample (see the gate's envelope).
    const auto coefficient = fastmath::select (d >= 0.0f, envAttackCoefficient, envReleaseCoefficient);
    envelopeLevel = safeClamp (envelopeLevel + d * coefficient, 0.0f, 1.0f);
}

void SkervanAudioProcessor::runModulationTick()
{
    runSequencer();
    runLfos();
    writeHistories();
}

void SkervanAudioProcessor::runSequencer()
{
    // In double: after hours of running a float position has too few bits left for the fraction.
    const auto position = ppqPosition * (double) seqStepsPerBeat;
    const auto whole = std::floor (position);
    const auto fraction = safeClamp ((float) (position - whole), 0.0f, 0.99999994f);

    // Floor modulo: a negative position (pre-roll) still lands on a step of the sequence.
    const auto length = juce::jlimit (1, numSeqPoints - 1, currentSeqLength);
    // The remainder of whole numbers in integers (exact, as fmod is, and without its library call).
    auto wrapped = 0.0;
    if (std::abs (whole) < 4503599627370496.0)
    {
        auto remainder = (std::int64_t) whole % length;
        if (remainder < 0)
            remainder += length;
        wrapped = (double) remainder;
    }
    else
    {
        wrapped = std::fmod (whole, (double) length);
        if (wrapped < 0.0)
            wrapped += length;
    }
    const auto step = safeIndex ((float) wrapped, length);

    seqStepPosition = (float) step + fraction;

    const auto curve = seqCurvesCopy[step];
    const auto exponent = std::abs (curve * curve * curve * seqCurveScale) + 1.0f;
    const auto glide = curve >= 0.0f ? std::pow (fraction, exponent) : 1.0f - std::pow (1.0f - fraction, exponent);

    const auto from = seqValuesCopy[step];
    seqOutput = from + (seqValuesCopy[step + 1] - from) * glide;
}

float SkervanAudioProcessor::modLfoShape (int shape, float phase, float offset, bool halfSine) const
{
    switch (shape)
    {
        case 1:
        {
            const auto t = phase + 0.25f + offset;
            return std::abs (t - modmath::roundHalfAway (t)) * 4.0f - 1.0f;
        }
        case 2:
        {
            const auto t = phase + offset;
            return (t - modmath::roundHalfAway (t)) * 2.0f;
        }
        case 3:
        {
            auto t = phase - 0.5f + offset;
            t = t - modmath::roundHalfAway (t);
            return t > 0.0f ? -1.0f : 1.0f;
        }
        default:
        {
            const auto t = phase - 0.25f + offset;
            const auto u = t - modmath::roundHalfAway (t);
            const auto tri = 0.5f - std::abs (2.0f * u);
            // The LFO's sine is sin (pi x tri), a true sine of the phase; the mod-LFO's uses
            // 2 pi and so runs two cycles per period.
            return std::sin ((halfSine ? 1.0f : 2.0f) * dspPi * tri);
        }
    }
}

void SkervanAudioProcessor::runLfos()
{
    // The mod-LFO is locked to the musical position; its phase is formed in double for the same
    // reason as the sequencer's.
    auto modPhase = ppqPosition * (double) modLfoRateMultiplier;
    modPhase -= modmath::roundHalfAway (modPhase);
    modLfoPhase = (float) modPhase;
    modLfoOutput = modLfoShape (currentModLfoShape, modLfoPhase, modLfoOffsetAmount, false);

    lfoAmplitude = (1.0f - lfoAmpModAmount) + (modLfoOutput * 0.5f + 0.5f) * lfoAmpModAmount;

    const auto offset = lfoFreqModAmount * modLfoOutput * 0.5f * (float) numLfoRates;
    const auto index = safeIndex ((float) currentLfoRate + std::nearbyint (offset), numLfoRates);
    lfoRateMultiplier = lfoRateMultipliers[index];

    // Free-running: integrates the tempo rather than following the host position.
    lfoPhase += (float) beatsPerSecond * lfoRateMultiplier / modTickRate;
    lfoPhase -= modmath::roundHalfAway (lfoPhase);
    if (! std::isfinite (lfoPhase))
        lfoPhase = 0.0f;

    lfoOutput = modLfoShape (currentLfoShape, lfoPhase, lfoOffsetAmount, true) * lfoAmplitude;
    lfoValueSmoother.setTargetValue (lfoOutput);
}

void SkervanAudioProcessor::writeHistories()
{
    auto index = historyWriteIndex.load (std::memory_order_relaxed);
    if (index < 0 || index >= historyLength)
        index = 0;

    envHistory[(size_t) index].store (envelopeLevel, std::memory_order_relaxed);
    lfoHistory[(size_t) index].store (lfoOutput * 0.5f + 0.5f, std::memory_order_relaxed);
    seqHistory[(size_t) index].store (seqOutput, std::memory_order_relaxed);

    historyWriteIndex.store (index + 1 >= historyLength ? 0 : index + 1, std::memory_order_relaxed);
}
