// The stages as built (fast tanh, sin and asin, filters stepped side by side, per-mode constants
// kept between samples) against the plain reference on the same fixed signal, mode by mode.
#include "ReferenceStages.h"
#include "StageRig.h"
#include "engine/vectorised/VectorMath.h"
#include "engine/dsp/FastMath.h"

using stagetest::StageRig;

namespace
{
// A fixed test signal: two tones, a slow swell and a little noise, pushed hard enough that every
// curve works in its nonlinear region.
std::vector<std::pair<float, float>> fixedSignal (float level)
{
    juce::Random random (42);
    std::vector<std::pair<float, float>> signal;
    for (int i = 0; i < 4800; ++i)
    {
        const auto t = (float) i / 48000.0f;
        const auto swell = 0.5f + 0.5f * std::sin (juce::MathConstants<float>::twoPi * 5.0f * t);
        const auto l = swell * (std::sin (juce::MathConstants<float>::twoPi * 220.0f * t) + 0.3f * std::sin (juce::MathConstants<float>::twoPi * 3300.0f * t))
                     + 0.05f * (random.nextFloat() - 0.5f);
        const auto r = swell * std::sin (juce::MathConstants<float>::twoPi * 331.0f * t + 1.0f) + 0.05f * (random.nextFloat() - 0.5f);
        signal.emplace_back (level * l, level * r);
    }
    return signal;
}

template <typename Setup, typename Optimised, typename Reference>
float largestDifference (float level, Setup&& setup, Optimised&& optimised, Reference&& plain, float& peak,
                         float* relativeRmsDifference = nullptr)
{
    double differenceSquares = 0.0, squares = 0.0;
    StageRig fast, slow;
    setup (fast);
    setup (slow);
    float largest = 0.0f;
    peak = 0.0f;
    for (const auto& [l, r] : fixedSignal (level))
    {
        float a[2] = { l, r }, b[2] = { l, r };
        optimised (fast.p, a[0], a[1]);
        plain (slow.p, b[0], b[1]);
        for (int c = 0; c < 2; ++c)
        {
            largest = juce::jmax (largest, std::abs (a[c] - b[c]));
            peak = juce::jmax (peak, std::abs (b[c]));
            differenceSquares += (double) (a[c] - b[c]) * (a[c] - b[c]);
            squares += (double) b[c] * b[c];
        }
    }
    if (relativeRmsDifference != nullptr)
        *relativeRmsDifference = squares > 0.0 ? (float) std::sqrt (differenceSquares / squares) : 0.0f;
    return largest;
}
} // namespace

// Tolerance: each replaced function is within 1e-6 of the library's (checked below), the guards
// of the biquads see it relatively (|x| < 0.625 takes the polynomial, exact to 1e-7 relative),
// and a curve passes at most eight such values through filters of bounded gain. The recursive
// filters carry a difference on, but do not grow it: 2e-4 of full scale leaves room for that
// and is still far below anything audible (-74 dB). "Crush" uses no replaced function and must
// match exactly. "Delta Crush" compares each value with a threshold, so a difference of one
// rounding in its filters can move one step of its counter to the next clock tick; such a step
// is one count (4 / levels) and rare, so there the whole difference must stay below 1 % (-40 dB)
// of the signal.
TEST (StagesAsBuilt, DistortionMatchesThePlainFormulas)
{
    for (int mode = 0; mode < 15; ++mode)
        for (const auto character : { 0.0f, 0.5f, 1.0f })
        {
            SCOPED_TRACE (testing::Message() << "mode " << mode << " character " << character);
            float peak = 0.0f, relativeRms = 0.0f;
            reference::DistortionFilters plainFilters;
            const auto difference = largestDifference (
                4.0f,
                [&] (StageRig& rig)
                {
                    rig.drive (0, 1.0f); // drive gain 62, drive amount 1: the hottest compensation
                    rig.p.bigFuzzMidGain = 46.0f;
                    rig.distortion (mode, character, 1);
                },
                [] (SkervanAudioProcessor& p, float& l, float& r) { p.processDistortionStage (l, r); },
                [&plainFilters] (SkervanAudioProcessor& p, float& l, float& r) { reference::distortion (p, plainFilters, l, r); }, peak,
                &relativeRms);

            if (mode == 9)
            {
                EXPECT_EQ (difference, 0.0f);
            }
            else if (mode == 10)
            {
                EXPECT_GT (peak, 0.01f);
                EXPECT_LT (relativeRms, 0.01f);
            }
            else
            {
                EXPECT_GT (peak, 0.01f);
                EXPECT_LE (difference, 2.0e-4f * juce::jmax (1.0f, peak));
            }
        }
}

TEST (StagesAsBuilt, DriveAndToneMatchThePlainFormulas)
{
    for (int mode = 0; mode < 8; ++mode)
        for (const auto amount : { 0.0f, 0.6f, 1.0f })
        {
            SCOPED_TRACE (testing::Message() << "drive mode " << mode << " amount " << amount);
            float peak = 0.0f;
            reference::Drive plain;
            const auto difference = largestDifference (
                0.5f, [&] (StageRig& rig) { rig.drive (mode, amount); },
                [] (SkervanAudioProcessor& p, float& l, float& r) { p.processDriveStage (l, r); }, plain, peak);
            EXPECT_LE (difference, 2.0e-6f * juce::jmax (1.0f, peak));
        }

    for (int mode = 0; mode < 6; ++mode)
        for (const auto amount : { 0.0f, 0.5f, 1.0f })
        {
            SCOPED_TRACE (testing::Message() << "tone mode " << mode << " amount " << amount);
            float peak = 0.0f;
            reference::Tone plain;
            const auto difference = largestDifference (
                2.0f, [&] (StageRig& rig) { rig.tone (mode, amount); },
                [] (SkervanAudioProcessor& p, float& l, float& r) { p.processToneStage (l, r); }, plain, peak);
            EXPECT_LE (difference, 2.0e-5f * juce::jmax (1.0f, peak));
        }
}

TEST (StagesAsBuilt, FastFunctionsStayWithinOneMillionthOfTheLibrary)
{
    float tanhError = 0.0f, sinError = 0.0f, asinError = 0.0f;
    for (double x = -30.0; x <= 30.0; x += 1.0e-4)
    {
        const auto v = (float) x;
        tanhError = juce::jmax (tanhError, std::abs (fastmath::tanh (v) - std::tanh (v)),
                                std::abs (fastmath::tanhLanes (v) - std::tanh (v)),
                                std::abs (vectormath::tanhRational (StereoPair::both (v)).left() - std::tanh (v)));
    }
    for (double x = -fastmath::sinReductionLimit; x <= fastmath::sinReductionLimit; x += 3.7e-3)
        sinError = juce::jmax (sinError, (float) std::abs ((double) fastmath::sinLanes ((float) x) - std::sin ((double) (float) x)));
    for (double x = -1.0; x <= 1.0; x += 1.0e-6)
        asinError = juce::jmax (asinError, (float) std::abs ((double) fastmath::asinLanes ((float) x) - std::asin ((double) (float) x)));

    EXPECT_LT (tanhError, 1.0e-6f);
    EXPECT_LT (sinError, 1.0e-6f);
    EXPECT_LT (asinError, 1.0e-6f);
}
