#include "engine/PluginProcessor.h"

#include "engine/dsp/SetUpMath.h"
#include "engine/dsp/FastMath.h"

namespace
{
float toDecibels (float v)
{
    return v > 0.0f ? juce::jmax (-100.0f, 20.0f * setupmath::log10 (v)) : -100.0f;
}

float fromDecibels (float dB)
{
    return dB > -100.0f ? setupmath::pow10 (dB / 20.0f) : 0.0f;
}

// The logarithm to a base, given as 1 / ln base.
float logBase (float v, float inverseLogOfBase)
{
    return setupmath::log (v) * inverseLogOfBase;
}

constexpr float inverseLogOf3 = 0.910239227f;
constexpr float inverseLogOf5 = 0.621334935f;

// fromDecibels (toDecibels (v) + trimDb) as v times 10^(trimDb / 20): one exponential in place of
// a logarithm and a power, the same value within a few roundings. Near and below -100 dB (the
// formulas' values lie far above it) the formula as written.
float withTrim (float v, float trimDb)
{
    if (v > 2.0e-5f)
    {
        const auto result = v * setupmath::exp (trimDb * 0.1151292546f); // ln 10 / 20
        if (result > 2.0e-5f)
            return result;
    }
    return fromDecibels (toDecibels (v) + trimDb);
}

float fastLog10 (float v)
{
    return setupmath::log10 (v);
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
} // namespace

// The formulas with the stages' fast tanh (within 1e-6 of the library's), whole-number powers by
// multiplication, the decibel round trips folded into one exponential and the set-up logarithms
// and exponentials (each within a rounding of the library's): the same scales within
// about a millionth, at a fraction of the cost, since a modulated drive reruns this at every
// control tick.
void SkervanAudioProcessor::updateGainCompensation()
{
    gainCompensationPending = false;

    if (gainReductionInUse == 0)
    {
        gainCompensation = 1.0f;
        return;
    }

    // The level read from a table rather than chosen between two constants: with constants the
    // compiler forms both options' derived values up front, at every call.
    static const float referenceLevels[2] = { referenceLevelOriginal, referenceLevelStrong };
    const auto r = referenceLevels[gainReductionInUse == 1 ? 0 : 1];
    const auto G = driveGain;
    const auto x = r * G;
    const auto C = characterAmount;
    const auto D = driveAmount;

    switch (currentDistortionMode)
    {
        case 0: // "Clip"
        {
            const auto m = x < r ? r : juce::jmin (0.8f, x);
            gainCompensation = withTrim (r / m, 3.0f * D);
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
            const auto t = fastmath::tanh (1.5f * fastmath::polynomialClip<5> (0.5f * x));
            gainCompensation = withTrim (logBase (1.0f + 4.0f * r / t, inverseLogOf5), -21.0f * C * C * D + 6.0f - 9.0f * D);
            break;
        }
        case 3: // "Tube A"
        {
            const auto i = nearestIndex (302.0f - 38.23f * 1.25f * x, 3666);
            gainCompensation = withTrim (r / tubeTransferCurve[i], -3.0f * D);
            break;
        }
        case 4: // "Tube B"
            gainCompensation = r / polynomialClip (x, 3.0f); // mostly beyond the knee, where no power is taken
            break;
        case 5: // "Tube C"
        {
            const auto level = fastmath::polynomialClip<3> (0.5f * fastmath::tanh (2.0f * fastmath::tanh (1.25f * x)));
            gainCompensation = withTrim (r / level, 3.0f * (1.0f - D));
            break;
        }
        case 6: // "Diodes"
        {
            const auto m = x < r ? r : juce::jmin (40.0f, x);
            gainCompensation = withTrim (logBase (1.0f + 2.0f * r / fastmath::tanh (m), inverseLogOf3), 2.0f * C);
            break;
        }
        case 7: // "Big Fuzz"
            gainCompensation = withTrim (r / fastmath::tanh (fastmath::tanh (x)), 3.0f * D);
            break;
        case 8: // "Metal"
        {
            // The library power here, as written: a rounding apart could move the index to the
            // neighbouring entry.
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
            gainCompensation = withTrim (logBase (1.0f + 4.0f * r / limited, inverseLogOf5), 3.0f * C);
            break;
        }
        case 11: // "Tape"
        {
            const auto y = r / (0.5f * fastmath::tanh (4.0f * fastmath::polynomialClip<3> (x / 8.0f)));
            gainCompensation = juce::jlimit (0.01f, 1.5f, y);
            break;
        }
        case 12: // "Fold"
        {
            const auto l = juce::jmax (0.0f, fastLog10 (9.0f * r / (1.5f * fastmath::tanh (0.5f * x)) + 0.9f));
            gainCompensation = withTrim (l, -3.0f * C + 4.0f - 2.0f * D);
            break;
        }
        case 13: // "8ve Fuzz"
            gainCompensation = withTrim (logBase (1.0f + 4.0f * r / fastmath::tanh (x), inverseLogOf5), -3.0f * C);
            break;
        case 14: // "Broken Valve"
        {
            const auto l = juce::jmax (0.0f, fastLog10 (9.0f * r / fastmath::tanh (x) + 0.9f));
            gainCompensation = withTrim (l, -3.0f * C - 3.0f * D);
            break;
        }
        default:
            gainCompensation = 1.0f;
            break;
    }
}
