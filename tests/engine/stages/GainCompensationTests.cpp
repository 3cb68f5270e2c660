#include "StageRig.h"

using stagetest::StageRig;

// Expected scales, worked out in double precision from the compensation formulas for drive mode
// "Boost" (drive gain 1 and 62), character 50 %: drive 0 "Original", drive 0 "Strong", drive
// 100 % "Original", drive 100 % "Strong".
TEST (GainCompensation, TableOfEveryModeAndOption)
{
    struct Row
    {
        int mode;
        float scales[4];
    };
    const Row rows[] = {
        { 0, { 1.0f, 1.0f, 0.227648f, 0.113824f } },
        { 1, { 1.0f, 1.0f, 0.174956f, 0.0901285f } },
        { 2, { 2.29157f, 2.28913f, 0.115742f, 0.0647722f } },
        { 3, { 0.856658f, 0.856658f, 0.0894743f, 0.0447371f } },
        { 4, { 1.00557f, 1.00139f, 0.193395f, 0.0966975f } },
        { 5, { 1.18779f, 1.14465f, 0.289936f, 0.14497f } },
        { 6, { 1.12578f, 1.12296f, 0.2343f, 0.123933f } },
        { 7, { 1.01104f, 1.00277f, 0.239128f, 0.119609f } },
        { 8, { 1.23195f, 1.13886f, 0.464998f, 0.232499f } },
        { 9, { 1.0f, 1.0f, 0.291219f, 0.291219f } },
        { 10, { 1.62256f, 1.62256f, 1.19797f, 1.19797f } },
        { 11, { 1.5f, 1.5f, 0.260362f, 0.135711f } },
        { 12, { 1.48174f, 1.48118f, 0.237042f, 0.121144f } },
        { 13, { 0.843705f, 0.841974f, 0.217423f, 0.120006f } },
        { 14, { 0.839557f, 0.838182f, 0.187005f, 0.101519f } },
    };

    StageRig rig;
    for (const auto& row : rows)
        for (int column = 0; column < 4; ++column)
        {
            SCOPED_TRACE (testing::Message() << "mode " << row.mode << " column " << column);
            rig.drive (0, column < 2 ? 0.0f : 1.0f);
            rig.distortion (row.mode, 0.5f, column % 2 == 0 ? 1 : 2);
            const auto expected = row.scales[column];

            // The tube curve between its listed entries is our own smooth curve; the expected
            // values read it by straight lines between the listed entries, which the curve's bend
            // near 0 leaves within 0.5 dB. Its flat top (drive 100 %) is a listed entry.
            const auto tolerance = row.mode == 3 && column < 2 ? expected * 0.06f : expected * 2.0e-4f + 1.0e-6f;
            EXPECT_NEAR (rig.p.gainCompensation, expected, tolerance);
            EXPECT_FALSE (rig.p.gainCompensationPending);

            rig.p.gainReductionInUse = 0; // "Off" leaves the level alone in every mode
            rig.p.updateGainCompensation();
            EXPECT_EQ (rig.p.gainCompensation, 1.0f);
        }
}

TEST (GainCompensation, CharacterAloneLeavesOctaveFuzzAlone)
{
    StageRig rig;
    rig.drive (0, 1.0f);
    rig.distortion (13, 0.0f, 1);
    const auto before = rig.p.gainCompensation;
    rig.p.characterAmount = 1.0f;
    rig.p.updateDistortionFilters();
    EXPECT_FALSE (rig.p.gainCompensationPending);
    EXPECT_EQ (rig.p.gainCompensation, before);

    for (const auto mode : { 2, 6, 12 }) // these follow the character
    {
        rig.distortion (mode, 0.0f, 1);
        rig.p.characterAmount = 1.0f;
        rig.p.updateDistortionFilters();
        EXPECT_TRUE (rig.p.gainCompensationPending);
    }
}

TEST (GainCompensation, HostileDriveGainNeverReadsOutsideATable)
{
    StageRig rig;
    for (const auto mode : { 3, 8 })
        for (const auto gain : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1.0e9f, 1.0e9f })
        {
            rig.distortion (mode, 0.5f, 1);
            rig.p.driveGain = gain;
            rig.p.updateGainCompensation(); // the sanitizer build checks the reads
            if (gain < 0.0f)
                continue; // no drive setting gives a negative gain: only the reads matter there
            EXPECT_TRUE (std::isfinite (rig.p.gainCompensation)) << mode << " " << gain;
            EXPECT_GE (rig.p.gainCompensation, 0.0f) << mode << " " << gain;
        }
}

namespace
{
// The compensation formulas as first written, with the library's functions throughout.
float plainCompensation (int mode, int reduction, float G, float C, float D)
{
    const auto toDecibels = [] (float v) { return v > 0.0f ? juce::jmax (-100.0f, 20.0f * std::log10 (v)) : -100.0f; };
    const auto fromDecibels = [] (float dB) { return dB > -100.0f ? std::pow (10.0f, dB / 20.0f) : 0.0f; };
    const auto logBase = [] (float v, float base) { return std::log (v) / std::log (base); };
    const auto index = [] (float position, int last)
    {
        return ! (position > 0.0f) ? 0 : (! (position < (float) last) ? last : (int) std::nearbyint (position));
    };

    if (reduction == 0)
        return 1.0f;
    const auto r = reduction == 1 ? SkervanAudioProcessor::referenceLevelOriginal : SkervanAudioProcessor::referenceLevelStrong;
    const auto x = r * G;
    switch (mode)
    {
        case 0: return fromDecibels (toDecibels (r / (x < r ? r : juce::jmin (0.8f, x))) + 3.0f * D);
        case 1: return std::log2 (1.0f + r / (x < r ? r : juce::jmin (1.0f, x)));
        case 2:
            return fromDecibels (toDecibels (logBase (1.0f + 4.0f * r / std::tanh (1.5f * polynomialClip (0.5f * x, 5.0f)), 5.0f))
                                 - 21.0f * C * C * D + 6.0f - 9.0f * D);
        case 3: return fromDecibels (toDecibels (r / tubeTransferCurve[(size_t) index (302.0f - 38.23f * 1.25f * x, 3666)]) - 3.0f * D);
        case 4: return r / polynomialClip (x, 3.0f);
        case 5:
            return fromDecibels (toDecibels (r / polynomialClip (0.5f * std::tanh (2.0f * std::tanh (1.25f * x)), 3.0f))
                                 + 3.0f * (1.0f - D));
        case 6:
            return fromDecibels (toDecibels (logBase (1.0f + 2.0f * r / std::tanh (x < r ? r : juce::jmin (40.0f, x)), 3.0f))
                                 + 2.0f * C);
        case 7: return fromDecibels (toDecibels (r / std::tanh (std::tanh (x))) + 3.0f * D);
        case 8:
            return r / (0.6f * shaperCurve[(size_t) index (8.0f * polynomialClip (x / 8.0f, 7.0f) / 0.6f * 999.0f / 7.5f, 1000)]);
        case 9:
        {
            const auto m = 0.9f * x / (0.25f * G + 0.75f);
            return r > m ? 1.0f : r / juce::jmin (1.0f, m);
        }
        case 10:
        {
            const auto m = 0.5f * x / (0.5f * G + 0.5f);
            const auto limited = m < r / 4.0f ? r / 4.0f : juce::jmin (1.0f, m);
            return fromDecibels (toDecibels (logBase (1.0f + 4.0f * r / limited, 5.0f)) + 3.0f * C);
        }
        case 11: return juce::jlimit (0.01f, 1.5f, r / (0.5f * std::tanh (4.0f * polynomialClip (x / 8.0f, 3.0f))));
        case 12:
        {
            const auto l = juce::jmax (0.0f, std::log10 (9.0f * r / (1.5f * std::tanh (0.5f * x)) + 0.9f));
            return fromDecibels (toDecibels (l) - 3.0f * C + 4.0f - 2.0f * D);
        }
        case 13: return fromDecibels (toDecibels (logBase (1.0f + 4.0f * r / std::tanh (x), 5.0f)) - 3.0f * C);
        case 14:
        {
            const auto l = juce::jmax (0.0f, std::log10 (9.0f * r / std::tanh (x) + 0.9f));
            return fromDecibels (toDecibels (l) - 3.0f * C - 3.0f * D);
        }
        default: return 1.0f;
    }
}
} // namespace

// Tolerance: the fast tanh is within 1e-6 of the library's and relatively exact near 0; the
// whole-number powers and the folded decibel round trips are a few roundings apart. The scale
// multiplies the stage's output, so a relative difference of 1e-6 (-120 dB) is what it may bring.
TEST (GainCompensation, FastFormulasMatchThePlainOnes)
{
    StageRig rig;
    auto& p = rig.p;
    float largest[15] {};
    for (int mode = 0; mode < 15; ++mode)
        for (int reduction = 0; reduction < 3; ++reduction)
            for (float G = 1.0f; G < 700.0f; G *= 1.0137f) // every drive gain of the eight drive modes
                for (const auto C : { 0.0f, 0.3f, 0.5f, 1.0f })
                    for (const auto D : { 0.0f, 0.45f, 1.0f })
                    {
                        p.currentDistortionMode = mode;
                        p.gainReductionInUse = reduction;
                        p.driveGain = G;
                        p.characterAmount = C;
                        p.driveAmount = D;
                        p.updateGainCompensation();
                        const auto expected = plainCompensation (mode, reduction, G, C, D);
                        ASSERT_GT (expected, 0.0f);
                        largest[mode] = juce::jmax (largest[mode], std::abs (p.gainCompensation / expected - 1.0f));
                    }

    for (int mode = 0; mode < 15; ++mode)
    {
        SCOPED_TRACE (mode);
        EXPECT_LE (largest[mode], 1.0e-6f);
        if (mode == 1 || mode == 4 || mode == 8 || mode == 9) // no function replaced
            EXPECT_EQ (largest[mode], 0.0f);
    }
}
