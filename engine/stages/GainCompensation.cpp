#include "engine/PluginProcessor.h"

#include <cstring>

namespace
{
float toDecibels (float v)
{
    return v > 0.0f ? juce::jmax (-100.0f, 20.0f * std::log10 (v)) : -100.0f;
}

float fromDecibels (float dB)
{
    return dB > -100.0f ? std::pow (10.0f, dB / 20.0f) : 0.0f;
}

float logBase (float v, float base)
{
    return std::log (v) / std::log (base);
}

// Nearest table index, halves to even, clamped so that no value (NaN included) reads outside.
int nearestIndex (float position, int last)
{
    if (! (position > 0.0f))
        return 0;
    if (! (position < (float) last))
        return last;
    return (int) std::nearbyint (position);
}

// What each mode's formula reads besides the drive gain: bit 0 the character, bit 1 the drive amount.
constexpr int readsCharacter = 1, readsDrive = 2;
constexpr int amountsRead[15] = { readsDrive, 0, readsCharacter | readsDrive, readsDrive, 0, readsDrive, readsCharacter,
                                  readsDrive, 0, 0, readsCharacter, 0, readsCharacter | readsDrive, readsCharacter,
                                  readsCharacter | readsDrive };

std::uint32_t bitsOf (float v)
{
    std::uint32_t bits;
    std::memcpy (&bits, &v, sizeof (bits));
    return bits;
}
} // namespace

void SkervanAudioProcessor::updateGainCompensation()
{
    gainCompensationPending = false;

    // Flagged at every drive change, that is at up to every control tick: skip the formulas when
    // nothing they read has moved (the same inputs give the same value).
    const auto mode = currentDistortionMode;
    const auto reads = mode >= 0 && mode < 15 ? amountsRead[mode] : 0;
    GainCompensationInputs inputs;
    inputs.mode = mode;
    inputs.reduction = gainReductionInUse;
    inputs.driveGain = gainReductionInUse == 0 ? 0u : bitsOf (driveGain);
    inputs.character = gainReductionInUse != 0 && (reads & readsCharacter) != 0 ? bitsOf (characterAmount) : 0u;
    inputs.drive = gainReductionInUse != 0 && (reads & readsDrive) != 0 ? bitsOf (driveAmount) : 0u;

    auto& last = lastGainCompensationInputs;
    if (inputs.mode == last.mode && inputs.reduction == last.reduction && inputs.driveGain == last.driveGain
        && inputs.character == last.character && inputs.drive == last.drive
        && bitsOf (gainCompensation) == bitsOf (last.result))
        return;

    computeGainCompensation();
    inputs.result = gainCompensation;
    last = inputs;
}

void SkervanAudioProcessor::computeGainCompensation()
{
    if (gainReductionInUse == 0)
    {
        gainCompensation = 1.0f;
        return;
    }

    const auto r = gainReductionInUse == 1 ? referenceLevelOriginal : referenceLevelStrong;
    const auto G = driveGain;
    const auto x = r * G;
    const auto C = characterAmount;
    const auto D = driveAmount;

    switch (currentDistortionMode)
    {
        case 0: // "Clip"
        {
            const auto m = x < r ? r : juce::jmin (0.8f, x);
            gainCompensation = fromDecibels (toDecibels (r / m) + 3.0f * D);
            break;
        }
        case 1: // "Console"
        {
            const auto m = x < r ? r : juce::jmin (1.0f, x);
            gainCompensation = std::log2 (1.0f + r / m);
            break;
        }
        case 2: // "Fuzz Mix"
        {
            const auto t = std::tanh (1.5f * polynomialClip (0.5f * x, 5.0f));
            gainCompensation = fromDecibels (toDecibels (logBase (1.0f + 4.0f * r / t, 5.0f)) - 21.0f * C * C * D + 6.0f - 9.0f * D);
            break;
        }
        case 3: // "Tube A"
        {
            const auto i = nearestIndex (302.0f - 38.23f * 1.25f * x, 3666);
            gainCompensation = fromDecibels (toDecibels (r / tubeTransferCurve[i]) - 3.0f * D);
            break;
        }
        case 4: // "Tube B"
            gainCompensation = r / polynomialClip (x, 3.0f);
            break;
        case 5: // "Tube C"
        {
            const auto level = polynomialClip (0.5f * std::tanh (2.0f * std::tanh (1.25f * x)), 3.0f);
            gainCompensation = fromDecibels (toDecibels (r / level) + 3.0f * (1.0f - D));
            break;
        }
        case 6: // "Diodes"
        {
            const auto m = x < r ? r : juce::jmin (40.0f, x);
            gainCompensation = fromDecibels (toDecibels (logBase (1.0f + 2.0f * r / std::tanh (m), 3.0f)) + 2.0f * C);
            break;
        }
        case 7: // "Big Fuzz"
            gainCompensation = fromDecibels (toDecibels (r / std::tanh (std::tanh (x))) + 3.0f * D);
            break;
        case 8: // "Metal"
        {
            const auto position = 8.0f * polynomialClip (x / 8.0f, 7.0f) / 0.6f * 999.0f / 7.5f;
            gainCompensation = r / (0.6f * shaperCurve[nearestIndex (position, 1000)]);
            break;
        }
        case 9: // "Crush"
        {
            const auto m = 0.9f * x / (0.25f * G + 0.75f);
            gainCompensation = r > m ? 1.0f : r / juce::jmin (1.0f, m);
            break;
        }
        case 10: // "Delta Crush"
        {
            const auto m = 0.5f * x / (0.5f * G + 0.5f);
            const auto limited = m < r / 4.0f ? r / 4.0f : juce::jmin (1.0f, m);
            gainCompensation = fromDecibels (toDecibels (logBase (1.0f + 4.0f * r / limited, 5.0f)) + 3.0f * C);
            break;
        }
        case 11: // "Tape"
        {
            const auto y = r / (0.5f * std::tanh (4.0f * polynomialClip (x / 8.0f, 3.0f)));
            gainCompensation = juce::jlimit (0.01f, 1.5f, y);
            break;
        }
        case 12: // "Fold"
        {
            const auto l = juce::jmax (0.0f, std::log10 (9.0f * r / (1.5f * std::tanh (0.5f * x)) + 0.9f));
            gainCompensation = fromDecibels (toDecibels (l) - 3.0f * C + 4.0f - 2.0f * D);
            break;
        }
        case 13: // "8ve Fuzz"
            gainCompensation = fromDecibels (toDecibels (logBase (1.0f + 4.0f * r / std::tanh (x), 5.0f)) - 3.0f * C);
            break;
        case 14: // "Broken Valve"
        {
            const auto l = juce::jmax (0.0f, std::log10 (9.0f * r / std::tanh (x) + 0.9f));
            gainCompensation = fromDecibels (toDecibels (l) - 3.0f * C - 3.0f * D);
            break;
        }
        default:
            gainCompensation = 1.0f;
            break;
    }
}
