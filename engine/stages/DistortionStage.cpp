/*
 * Sets up, updates and runs the distortion stage, whose fifteen curve modes are chosen by
 * currentDistortionMode. setupDistortionMode clears a mode's running state and gives its filter
 * pairs and shapers their rates and fixed forms; updateDistortionFilters re-forms what follows the
 * character and drive amounts. distortionStage sends each stereo sample to the mode's curve in the
 * distortion namespace, then scales it by gainCompensation. A curve reads filters that only the
 * set-up for its own mode has formed.
 */
#include "engine/PluginProcessor.h"
#include "engine/stages/DistortionModes.h"

namespace
{
void setPairRate (BiquadPair* filters, int pair, float rate)
{
    filters[pair].setSampleRate (rate);
}

template <typename Setter>
void setPair (BiquadPair* filters, int pair, Setter&& set)
{
    filters[pair].setUp (set);
}

// First-order sections: the quality factor does nothing at this order.
void setFirstOrder (Biquad& b, float frequency, bool lowpass)
{
    b.setFilter (frequency, 0.5f, 1, lowpass);
}
} // namespace

void SkervanAudioProcessor::setupDistortionMode()
{
    const auto fs = sampleRate;
    const auto c = characterAmount;
    auto* f = distortionFilters;

    switch (currentDistortionMode)
    {
        case 1: // "Console"
            // The envelopes of Console and Fuzz Mix start from zero, so no level carries over from
            // a previous mode.
            distortionEnvelope[0] = distortionEnvelope[1] = 0.0f;
            distortionEnvelopeCoefficient = onePoleCoefficient (10.0f / fs);
            break;

        case 2: // "Fuzz Mix"
            distortionEnvelope[0] = distortionEnvelope[1] = 0.0f;
            distortionEnvelopeCoefficient = smoothingCoefficient (0.002f * fs);
            break;

        case 4: // "Tube B"
            setPairRate (f, 0, fs);
            setPair (f, 0, [] (Biquad& b) { b.setPeak (7000.0f, 0.5f, 3.0f); });
            break;

        case 5: // "Tube C"
            setPairRate (f, 0, fs);
            setPairRate (f, 1, fs);
            setPair (f, 0, [] (Biquad& b) { setFirstOrder (b, 500.0f, true); });
            setPair (f, 1, [] (Biquad& b) { setFirstOrder (b, 300.0f, true); });
            break;

        case 6: // "Diodes"
            distortionShapers[0].setup (1.0f, 0.1f, 17000.0f);
            break;

        case 7: // "Big Fuzz"
        {
            for (auto& shaper : distortionShapers)
                shaper.setup (1.0f, 0.0f, 10000.0f);
            setPairRate (f, 0, 4.0f * fs);
            setPairRate (f, 1, 4.0f * fs);
            // The two arguments stay 7 apart and rise by 12 per unit of character;
            // updateDistortionFilters replaces them with 24 · c + 72 and 24 · c + 65, which is 84
            // and 77 at c = 0.5.
            const auto upper = midiNoteToHz (12.0f * c + 78.0f);
            const auto lower = midiNoteToHz (12.0f * c + 71.0f);
            setPair (f, 0, [=] (Biquad& b) { setFirstOrder (b, upper, true); });
            setPair (f, 1, [=] (Biquad& b) { setFirstOrder (b, lower, true); });
            break;
        }

        case 8: // "Metal"
            distortionShapers[0].setup (0.6f, 0.1f, 17000.0f);
            // Pair 0's shelf stays as set here; updateDistortionFilters re-forms pairs 1 and 2
            // with other values.
            for (int pair = 0; pair < 3; ++pair)
                setPairRate (f, pair, 4.0f * fs);
            setPair (f, 0, [] (Biquad& b) { b.setFirstOrderShelf (8000.0f, -10.0f, false); });
            setPair (f, 1, [=] (Biquad& b) { b.setPeak (105.0f, 4.0f, 5.0f - 2.5f * c); });
            setPair (f, 2, [=] (Biquad& b) { b.setPeak (4898.0f, 1.0f, 9.0f - 4.5f * c); });
            break;

        case 9: // "Crush"
            // Crush has no filters: the call only derives crushLevels.
            updateDistortionFilters();
            break;

        case 10: // "Delta Crush"
            deltaCounter[0] = deltaCounter[1] = 64;
            deltaOutput[0] = deltaOutput[1] = 0.0f;
            // −1 marks the clock and its character as unset, so the updateDistortionFilters call
            // closing this case forms deltaStep and pairs 2 and 3, unless the character is itself
            // −1.
            deltaRate = -1.0f;
            deltaRateCharacter = -1.0f;
            setPairRate (f, 0, fs);
            setPairRate (f, 1, fs);
            setPair (f, 0, [] (Biquad& b) { setFirstOrder (b, 75.0f, false); });
            setPair (f, 1, [] (Biquad& b) { setFirstOrder (b, 50.0f, false); });
            // Pairs 2 and 3 get only their rate here, since their forms follow the clock rate.
            setPairRate (f, 2, 4.0f * fs);
            setPairRate (f, 3, 4.0f * fs);
            updateDistortionFilters();
            break;

        case 11: // "Tape"
            for (int pair = 0; pair < 3; ++pair)
                setPairRate (f, pair, fs);
            setPair (f, 0, [] (Biquad& b) { b.setFirstOrderShelf (50.0f, 9.5f, true); });
            // At c = 0.5 the first argument is 13000 − 2000 = 11000; updateDistortionFilters uses
            // 16000 as the base instead, giving 14000.
            setPair (f, 1, [=] (Biquad& b) { b.setFilter (13000.0f - 8000.0f * c * c, 0.75f, 2, true); });
            setPair (f, 2, [] (Biquad& b) { setFirstOrder (b, 1326.3f, true); });
            setPairRate (f, 3, 4.0f * fs);
            setPairRate (f, 4, 4.0f * fs);
            setPair (f, 3, [] (Biquad& b) { b.setPeak (6836.85f, 0.5f, -4.5f); });
            setPair (f, 4, [] (Biquad& b) { setFirstOrder (b, 50.0f, false); });
            break;

        case 14: // "Broken Valve"
            valveFeedback[0] = valveFeedback[1] = 0.0f;
            setPairRate (f, 0, fs);
            setPairRate (f, 1, fs);
            setPair (f, 0, [] (Biquad& b) { setFirstOrder (b, 5000.0f, true); });
            setPair (f, 1, [] (Biquad& b) { setFirstOrder (b, 75.0f, false); });
            break;

        default: // 0, 3, 12, 13 need nothing; -1 before the first mode update
            break;
    }

    // Every set-up, including modes without a case, flags gainCompensation for
    // updateGainCompensation, whose formula differs per mode.
    gainCompensationPending = true;
}

void SkervanAudioProcessor::updateDistortionFilters()
{
    const auto c = characterAmount;
    auto* f = distortionFilters;

    switch (currentDistortionMode)
    {
        case 2:
        case 6:
        case 12: // their compensation follows the character
            gainCompensationPending = true;
            break;

        case 7: // "Big Fuzz"
        {
            const auto upper = midiNoteToHz (24.0f * c + 72.0f);
            const auto lower = midiNoteToHz (24.0f * c + 65.0f);
            setPair (f, 0, [=] (Biquad& b) { setFirstOrder (b, upper, true); });
            setPair (f, 1, [=] (Biquad& b) { setFirstOrder (b, lower, true); });
            break;
        }

        case 8: // "Metal"
            setPair (f, 1, [=] (Biquad& b) { b.setPeak (95.0f, 4.0f, 6.0f - 4.0f * c); });
            setPair (f, 2, [=] (Biquad& b) { b.setPeak (4898.0f, 2.0f, 9.0f - 6.0f * c); });
            break;

        case 9: // "Crush"
        {
            // h is 0.5 at zero drive and 0 at full drive, and m runs from h to 1 with the
            // character, so bits lies between 1 (m = 0) and 16 (m = 1). Example: drive 0 and c = 0
            // give m = 0.5, bits = 16 − 15 · log10 (5.5) ≈ 4.89 and crushLevels ≈ 0.5 · 29.7 ≈
            // 14.9.
            const auto h = 0.5f * (1.0f - driveAmount);
            const auto m = h + (1.0f - h) * c;
            const auto bits = 16.0f - 15.0f * std::log10 (1.0f + 9.0f * (1.0f - m));
            crushLevels = 0.5f * std::pow (2.0f, bits);
            break;
        }

        case 10: // "Delta Crush"
        {
            // Drive 0 gives 127 levels, full drive 127 − 64 = 63.
            crushLevels = 127.0f - 64.0f * std::log10 (9.0f * driveAmount + 1.0f);
            // The clock follows the character only; a drive change need not recompute it.
            if (c == deltaRateCharacter)
                break;
            deltaRateCharacter = c;
            // Capped at sampleRate, so deltaStep never exceeds 0.25; while the cap holds, a
            // character change alters nothing below.
            const auto rate = juce::jmin (sampleRate, midiNoteToHz (143.2f - 20.1f * c));
            if (rate != deltaRate)
            {
                deltaPhase = 1.0f;
                deltaRate = rate;
                deltaStep = rate / (4.0f * sampleRate);
                // The notch sits at half the clock rate and the lowpass at 0.9 of it.
                setPair (f, 2, [=] (Biquad& b) { b.setNotch (0.5f * rate, 2.0f); });
                setPair (f, 3, [=] (Biquad& b) { b.setFilter (0.9f * rate, 0.5f, 2, true); });
            }
            break;
        }

        case 11: // "Tape"
            setPair (f, 1, [=] (Biquad& b) { b.setFilter (16000.0f - 8000.0f * c * c, 0.75f, 2, true); });
            break;

        default:
            break;
    }
}

void SkervanAudioProcessor::processDistortionStage (float& left, float& right)
{
    throughPair (left, right, [this] (StereoPair x) { return distortionStage (x); });
}

void SkervanAudioProcessor::processDistortionStage (StereoPair& x)
{
    x = distortionStage (x);
}

template <typename Vector>
StereoPair SkervanAudioProcessor::distortionStage (StereoPair x)
{
    using namespace distortion;

    switch (currentDistortionMode)
    {
        case 0: x = clip<Vector> (*this, x); break;
        case 1: x = console<Vector> (*this, x); break;
        case 2: x = fuzzMix<Vector> (*this, x); break;
        case 3: x = tubeA<Vector> (*this, x); break;
        case 4: x = tubeB<Vector> (*this, x); break;
        case 5: x = tubeC<Vector> (*this, x); break;
        case 6: x = diodes (*this, x); break;
        case 7: x = bigFuzz (*this, x); break;
        case 8: x = metal<Vector> (*this, x); break;
        case 9: x = crush (*this, x); break;
        case 10: x = deltaCrush (*this, x); break;
        case 11: x = tape (*this, x); break;
        case 12: x = fold<Vector> (*this, x); break;
        case 13: x = octaveFuzz<Vector> (*this, x); break;
        case 14: x = brokenValve<Vector> (*this, x); break;
        default: break;
    }

    // Every mode's output, and the untouched input of an unknown mode, is scaled by
    // gainCompensation.
    return x * gainCompensation;
}

// Instantiates distortionStage for each vector type that ZOLT_FOR_EACH_CURVE_VECTOR lists, since
// the template is defined only in this file.
#define ZOLT_BUILD_DISTORTION_STAGE(Vector) template StereoPair SkervanAudioProcessor::distortionStage<Vector> (StereoPair);
ZOLT_FOR_EACH_CURVE_VECTOR (ZOLT_BUILD_DISTORTION_STAGE)
#undef ZOLT_BUILD_DISTORTION_STAGE
