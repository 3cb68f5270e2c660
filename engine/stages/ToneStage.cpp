#include "engine/PluginProcessor.h"
#include "engine/dsp/ChannelFilterSteps.h"
#include "engine/stages/FilterFormSteps.h"
#include "engine/stages/ModulatedSetUps.h"

namespace
{
// A first-order low-pass on a biquad (the quality factor does nothing at this order).
void setToneLowpass (Biquad& b, float frequency)
{
    b.setFilter (frequency, 0.5f, 1, true);
}

// One sample of the mode for both channels; Step as in the drive stage.
template <typename Step>
forcedinline StereoPair toneSample (SkervanAudioProcessor& p, StereoPair x) noexcept
{
    auto& filter = p.toneFilters;
    auto* b = p.toneBiquads;

    switch (p.currentToneMode)
    {
        case 0: // "High Cut"
            return Step::saturatedOnePole (filter, x).lowpass;

        case 1: // "Low Cut"
            return Step::template twoPole<true> (filter, x).highpass;

        case 2: // "Tilt": the shelf output rescaled so that the middle position is flat
            return Step::template twoPole<false> (filter, x).shelf * p.tiltScale;

        case 3: // "Big Fuzz"
        {
            const auto rest = 1.0f - p.toneAmount;
            const auto m = 0.9f * (1.0f - rest * rest);
            const auto v = Step::template twoPole<false> (filter, x).shelf * filter.highGain;
            const auto a = Step::onePoleBiquad (b[0], v);
            const auto c = Step::onePoleBiquad (b[1], v);
            const auto low = 1.5f * (3.0f * a + c) + 0.33f * (v - c);
            const auto high = 1.5f * (v - Step::onePoleBiquad (b[2], v));
            const auto y = (1.0f - m) * low + m * high;
            return 3.0f * pairstep::tanh (y / 3.0f);
        }

        case 4: // "Mid"
            return 3.0f * pairstep::tanh (Step::biquad (b[0], x) / 3.0f);

        case 5: // "Resample": one clock for both channels
        {
            const auto filtered = Step::onePoleBiquad (b[0], Step::template twoPole<false> (filter, x).lowpass);
            if (p.resamplePhase >= 1.0f)
            {
                p.resamplePhase += p.resampleStep - 1.0f;
                p.resampleHold = filtered;
            }
            else
            {
                p.resamplePhase += p.resampleStep;
            }
            return Step::onePoleBiquad (b[2], Step::onePoleBiquad (b[1], p.resampleHold));
        }

        default:
            return x;
    }
}
} // namespace

void SkervanAudioProcessor::setupToneMode()
{
    toneFilters.setSampleRate (sampleRate);
    for (auto& pair : toneBiquads)
        pair.setSampleRate (sampleRate);

    resamplePhase = 1.0f;

    if (currentToneMode == 3) // "Big Fuzz"
    {
        toneFilters.setUp ([] (SvfFilter& f) { f.setShelf (10000.0f, 0.5f, 0.0f, -9.6f); });
        const float corners[3] = { 75.0f, 750.0f, 3000.0f };
        for (int i = 0; i < 3; ++i)
            toneBiquads[i].setUp ([&] (Biquad& b) { setToneLowpass (b, corners[i]); });
    }

    // Until the amount-dependent filters follow, they may still hold another mode's form.
    toneSetUpMode = currentToneMode;
    toneFiltersInForm = false;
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
            setOnePoleQuickly (toneFilters, cutoff, 4.0f);
            break;
        }
        case 1: // "Low Cut": most resonant at mid travel
        {
            const auto cutoff = 8.1758f * setupmath::exp2 (10.0f * t);
            const auto resonance = 0.333f * std::sin (3.14159f * t);
            toneFilters.setUp ([=] (SvfFilter& f) { setResonantQuickly (f, cutoff, resonance, 4.0f); });
            break;
        }
        case 2: // "Tilt": slope 1, whose factor 2^1 is 2
            toneFilters.setUp ([=] (SvfFilter& f) { setShelfWithTangent (f, toneShelfTangent.of (f, 750.0f), 2.0f, 12.0f - 24.0f * t, 0.0f); });
            tiltScale = setupmath::pow10 (-std::fabs (12.0f * t - 6.0f) / 20.0f);
            break;
        case 4: // "Mid"
            toneBiquads[0].setUp ([=] (Biquad& b) { b.setPeak (750.0f, 3.0f, 24.0f * t - 12.0f); });
            break;
        case 5: // "Resample"
        {
            // Capped only where the sample rate lies below the clock's own rate.
            const auto rate = juce::jmin (midiNoteToHz (72.0f * t + 73.0f), sampleRate);
            resampleStep = rate / sampleRate;
            toneFilters.setUp ([=] (SvfFilter& f) { setResonantQuickly (f, rate, 0.0f, -1.0f); });
            toneBiquads[0].setUp ([=] (Biquad& b) { setToneLowpass (b, rate); });
            for (int i = 1; i < 3; ++i)
                toneBiquads[i].setUp ([this] (Biquad& b) { channelstep::copySetUp (toneBiquads[0].design, b); });
            break;
        }
        default: // "Big Fuzz" reads the amount per sample
            break;
    }

    toneFiltersInForm = toneSetUpMode == currentToneMode;
}

void SkervanAudioProcessor::processToneStage (StereoPair& x)
{
    x = toneStage (x);
}

StereoPair SkervanAudioProcessor::toneStage (StereoPair x)
{
    return toneFiltersInForm ? toneSample<formstep::KnownForm> (*this, x) : toneSample<formstep::AnyForm> (*this, x);
}

void SkervanAudioProcessor::processToneStage (float& left, float& right)
{
    throughPair (left, right, [this] (StereoPair x) { processToneStage (x); return x; });
}
