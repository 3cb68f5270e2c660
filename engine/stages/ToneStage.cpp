#include "engine/PluginProcessor.h"
#include "engine/stages/FastKernels.h"
#include "engine/stages/StageMath.h"

namespace
{
// A first-order low-pass on a biquad (the quality factor does nothing at this order).
void setToneLowpass (Biquad& b, float frequency)
{
    b.setFilter (frequency, 0.5f, 1, true);
}
} // namespace

void SkervanAudioProcessor::setupToneMode()
{
    for (auto& filter : toneFilters)
        filter.setSampleRate (sampleRate);
    for (auto& biquad : toneBiquads)
        biquad.setSampleRate (sampleRate);

    resamplePhase = 1.0f;

    if (currentToneMode == 3) // "Big Fuzz"
    {
        for (auto& filter : toneFilters)
            filter.setShelf (10000.0f, 0.5f, 0.0f, -9.6f);
        const float corners[3] = { 75.0f, 750.0f, 3000.0f };
        for (int i = 0; i < 6; ++i)
            setToneLowpass (toneBiquads[i], corners[i / 2]);
    }

    lastToneAmount = -1.0f;
}

void SkervanAudioProcessor::updateToneFilters()
{
    const auto t = toneAmount;

    switch (currentToneMode)
    {
        case 0: // "High Cut"
        {
            const auto cutoff = juce::jmax (0.01f, midiNoteToHz (51.8f * t * t + 83.2f));
            fastkernel::setPair (toneFilters, 0, [=] (SvfFilter& f) { f.setOnePole (cutoff, 4.0f); });
            break;
        }
        case 1: // "Low Cut": most resonant at mid travel
        {
            const auto cutoff = 8.1758f * std::pow (2.0f, 10.0f * t);
            const auto resonance = 0.333f * std::sin (3.14159f * t);
            fastkernel::setPair (toneFilters, 0, [=] (SvfFilter& f) { f.setResonant (cutoff, resonance, 4.0f); });
            break;
        }
        case 2: // "Tilt"
            fastkernel::setPair (toneFilters, 0, [=] (SvfFilter& f) { f.setShelf (750.0f, 1.0f, 12.0f - 24.0f * t, 0.0f); });
            tiltScale = std::pow (10.0f, -std::fabs (12.0f * t - 6.0f) / 20.0f);
            break;
        case 4: // "Mid"
            fastkernel::setPair (toneBiquads, 0, [=] (Biquad& b) { b.setPeak (750.0f, 3.0f, 24.0f * t - 12.0f); });
            break;
        case 5: // "Resample"
        {
            // Capped only where the sample rate lies below the clock's own rate.
            const auto rate = juce::jmin (midiNoteToHz (72.0f * t + 73.0f), sampleRate);
            resampleStep = rate / sampleRate;
            fastkernel::setPair (toneFilters, 0, [=] (SvfFilter& f) { f.setResonant (rate, 0.0f, -1.0f); });
            setToneLowpass (toneBiquads[0], rate);
            for (int i = 1; i < 6; ++i)
                fastkernel::copySetUp (toneBiquads[0], toneBiquads[i]);
            break;
        }
        default: // "Big Fuzz" reads the amount per sample
            break;
    }
}

void SkervanAudioProcessor::processToneStage (float& left, float& right)
{
    float* const io[2] = { &left, &right };

    switch (currentToneMode)
    {
        case 0: // "High Cut"
            for (int c = 0; c < 2; ++c)
            {
                fastkernel::svf (toneFilters[c], *io[c]);
                *io[c] = toneFilters[c].getLowpass();
            }
            break;

        case 1: // "Low Cut"
            for (int c = 0; c < 2; ++c)
            {
                fastkernel::svf (toneFilters[c], *io[c]);
                *io[c] = toneFilters[c].getHighpass();
            }
            break;

        case 2: // "Tilt": the shelf output rescaled so that the middle position is flat
            for (int c = 0; c < 2; ++c)
            {
                fastkernel::svf (toneFilters[c], *io[c]);
                *io[c] = toneFilters[c].getShelfOutput() * tiltScale;
            }
            break;

        case 3: // "Big Fuzz"
        {
            const auto rest = 1.0f - toneAmount;
            const auto m = 0.9f * (1.0f - rest * rest);
            for (int c = 0; c < 2; ++c)
            {
                fastkernel::svf (toneFilters[c], *io[c]);
                const auto v = toneFilters[c].getOutputTimesGain();
                const auto a = fastkernel::biquad (toneBiquads[c], v);
                const auto b = fastkernel::biquad (toneBiquads[2 + c], v);
                const auto low = 1.5f * (3.0f * a + b) + 0.33f * (v - b);
                const auto high = 1.5f * (v - fastkernel::biquad (toneBiquads[4 + c], v));
                const auto y = (1.0f - m) * low + m * high;
                *io[c] = 3.0f * stagemath::tanh (y / 3.0f);
            }
            break;
        }

        case 4: // "Mid"
            for (int c = 0; c < 2; ++c)
                *io[c] = 3.0f * stagemath::tanh (fastkernel::biquad (toneBiquads[c], *io[c]) / 3.0f);
            break;

        case 5: // "Resample": one clock for both channels
        {
            float filtered[2];
            for (int c = 0; c < 2; ++c)
            {
                fastkernel::svf (toneFilters[c], *io[c]);
                filtered[c] = fastkernel::biquad (toneBiquads[c], toneFilters[c].getLowpass());
            }

            if (resamplePhase >= 1.0f)
            {
                resamplePhase += resampleStep - 1.0f;
                resampleHold[0] = filtered[0];
                resampleHold[1] = filtered[1];
            }
            else
            {
                resamplePhase += resampleStep;
            }

            for (int c = 0; c < 2; ++c)
                *io[c] = fastkernel::biquad (toneBiquads[4 + c], fastkernel::biquad (toneBiquads[2 + c], resampleHold[c]));
            break;
        }

        default:
            break;
    }
}
