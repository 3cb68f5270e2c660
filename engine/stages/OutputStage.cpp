#include "engine/PluginProcessor.h"
#include "engine/stages/FastKernels.h"

namespace
{
// The limiter over one stretch of the block that fits the gain buffer.
void limitStretch (SkervanAudioProcessor& p, juce::AudioBuffer<float>& buffer, int offset, int length,
                   bool readRight, bool writeRight)
{
    auto* left = buffer.getWritePointer (0, offset);
    auto* right = readRight || writeRight ? buffer.getWritePointer (1, offset) : left;
    const auto* rightIn = readRight ? right : left;
    auto* gains = p.limiterGainBuffer.data();

    const auto start = p.limiterEnvelope;
    for (int j = 0; j < length; ++j)
    {
        const auto l = left[j];
        const auto r = rightIn[j];
        const auto q = p.limiterDetector.process (l, r, 1.0f);
        if (q > p.limiterEnvelope)
        {
            p.limiterEnvelope = q;
        }
        else
        {
            // Both channels crossing zero is the moment to let go quickly.
            const auto crossed = l * p.limiterPreviousSample[0] < 0.0f && r * p.limiterPreviousSample[1] < 0.0f;
            const auto coefficient = crossed ? p.limiterFastCoefficient : p.limiterSlowCoefficient;
            p.limiterEnvelope += (q - p.limiterEnvelope) * coefficient;
            p.limiterPreviousSample[0] = l;
            p.limiterPreviousSample[1] = r;
        }
        gains[j] = p.limiterEnvelope;
    }

    // Backward: hold each peak and release it linearly toward the start of the stretch, so the
    // reduction begins before the peak without looking into the next block.
    float peak = 0.0f;
    float step = 0.0f;
    for (int j = length - 1; j >= 0; --j)
    {
        auto l = left[j];
        auto r = rightIn[j];
        const auto e = gains[j];
        if (e >= peak)
        {
            peak = e;
            if (j > 0 && e > gains[j - 1])
                step = juce::jmax (p.limiterRampSlope, (e - start) / (float) (j + 1));
        }

        if (peak > 1.0f)
        {
            l *= 1.0f / peak;
            r *= 1.0f / peak;
        }

        l = juce::jlimit (-0.98f, 0.98f, l);
        r = juce::jlimit (-0.98f, 0.98f, r);
        p.runningPeaks[2] = juce::jmax (p.runningPeaks[2], std::fabs (l));
        p.runningPeaks[3] = juce::jmax (p.runningPeaks[3], std::fabs (r));

        left[j] = l;
        if (writeRight)
            right[j] = r;
        peak -= step;
    }
}
} // namespace

void SkervanAudioProcessor::updateCleanupFilters()
{
    const float values[4] = { cleanupMudFrequency, cleanupMudAmount, cleanupShrillFrequency, cleanupShrillAmount };
    if (std::equal (std::begin (values), std::end (values), std::begin (lastCleanupValues)))
        return;
    std::copy (std::begin (values), std::end (values), std::begin (lastCleanupValues));

    const auto mudCutoff = juce::jmax (0.01f, 20.0f + 0.33f * cleanupMudFrequency * cleanupMudAmount);
    const auto shrillCutoff = juce::jmax (0.01f, 18000.0f - (18000.0f - cleanupShrillFrequency) * cleanupShrillAmount * 0.667f);

    mudHighpass[0].setCutoff (mudCutoff, sampleRate);
    mudHighpass[1].coefficient = mudHighpass[0].coefficient;
    mudHighpass[1].enabled = true;
    shrillLowpass[0].setCutoff (shrillCutoff, sampleRate);
    shrillLowpass[1].coefficient = shrillLowpass[0].coefficient;
    shrillLowpass[1].enabled = true;
    fastkernel::setPair (mudPeak, 0, [this] (Biquad& b) { b.setPeak (cleanupMudFrequency, 2.0f, -6.0f * cleanupMudAmount); });
    fastkernel::setPair (shrillPeak, 0, [this] (Biquad& b) { b.setPeak (cleanupShrillFrequency, 2.0f, -9.0f * cleanupShrillAmount); });
}

void SkervanAudioProcessor::processPostEq (float& left, float& right)
{
    if (currentEqMode == 1 || currentEqMode == 3)
    {
        auto x = StereoPair (left, right);
        eqFilters[2].process (x);
        x = eqFilters[2].getOutputOverGain();
        eqFilters[3].process (x);
        x = eqFilters[3].getOutputTimesGain();
        left = x.left();
        right = x.right();
    }

    left = outputDcBlocker[0].processSample (left);
    right = outputDcBlocker[1].processSample (right);
}

void SkervanAudioProcessor::processOutputStage (float& left, float& right, float dryLeft, float dryRight)
{
    feedbackMemory[0] = left;
    feedbackMemory[1] = right;

    if (effectOn)
    {
        if (midSideOn && stereoInput)
        {
            const auto mid = left;
            const auto side = right;
            left = mid + side;
            right = mid - side;
        }

        float* const io[2] = { &left, &right };
        for (int c = 0; c < 2; ++c)
        {
            auto x = fastkernel::biquad (mudPeak[c], *io[c]);
            x = fastkernel::biquad (shrillPeak[c], x);
            shrillLowpass[c].processSample (x);
            x = shrillLowpass[c].lowpassOut;
            *io[c] = mudHighpass[c].processSample (x);
        }

        const auto wetLeft = left * mixSquared;
        const auto wetRight = right * mixSquared;
        const auto dryGain = 1.0f - mixSquared;
        left = phaseInverted ? dryLeft * dryGain - wetLeft : dryLeft * dryGain + wetLeft;
        right = phaseInverted ? dryRight * dryGain - wetRight : dryRight * dryGain + wetRight;
        left *= outputLevel;
        right *= outputLevel;

        if (currentOutputMode == 1 || currentOutputMode == 2)
        {
            const auto hard = currentOutputMode == 1;
            for (int c = 0; c < 2; ++c)
            {
                const auto x = *io[c];
                const auto previous = clipPreviousInput[c];
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k)
                {
                    // Sub-sample positions 0.75, 0.5, 0.25 and 0 of the way back to the previous sample.
                    const auto u = x + (previous - x) * (float) (3 - k) / 4.0f;
                    const auto v = hard ? juce::jlimit (-0.98f, 0.98f, u) : polynomialClip (0.8f * u, 5.0f) / 0.8f;
                    auto& memory = clipPhaseMemory[c][k];
                    sum += v + (memory - v) * (float) k / 4.0f;
                    memory = v;
                }
                *io[c] = sum * 0.25f;
                clipPreviousInput[c] = x;
            }
        }
        else if (currentOutputMode == 3)
        {
            limiterActive = true;
        }
    }
}

void SkervanAudioProcessor::runLimiterPass (juce::AudioBuffer<float>& buffer, int numSamples)
{
    numSamples = juce::jmin (numSamples, buffer.getNumSamples());
    if (numSamples <= 0 || buffer.getNumChannels() == 0)
        return;

    const auto readRight = stereoInput && buffer.getNumChannels() > 1;
    const auto writeRight = getTotalNumOutputChannels() > 1 && buffer.getNumChannels() > 1;

    // The callback never hands over more than was prepared, but a longer block is limited in
    // stretches rather than written past the end of the gain buffer.
    const auto capacity = (int) limiterGainBuffer.size();
    if (capacity == 0)
        return;

    for (int offset = 0; offset < numSamples; offset += capacity)
        limitStretch (*this, buffer, offset, juce::jmin (capacity, numSamples - offset), readRight, writeRight);
}
