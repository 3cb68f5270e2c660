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
        }
    SUCCEED();
}

// The compensation is kept while nothing its formula reads has moved: after every change of an
// input it must be what a fresh computation gives.
TEST (GainCompensation, KeptValueFollowsEveryInput)
{
    StageRig rig;
    auto& p = rig.p;
    const auto expectFresh = [&p]
    {
        p.updateGainCompensation();
        const auto kept = p.gainCompensation;
        p.lastGainCompensationInputs = {};
        p.updateGainCompensation();
        EXPECT_EQ (kept, p.gainCompensation);
    };

    for (int mode = 0; mode < 15; ++mode)
    {
        SCOPED_TRACE (mode);
        rig.drive (0, 0.5f);
        rig.distortion (mode, 0.5f, 1);
        expectFresh();
        p.driveGain *= 1.5f;
        expectFresh();
        p.characterAmount = 0.25f;
        expectFresh();
        p.driveAmount = 0.75f;
        expectFresh();
        p.gainReductionInUse = 2;
        expectFresh();
        p.gainReductionInUse = 0;
        expectFresh();
        p.gainReductionInUse = 1;
        expectFresh();
        p.currentDistortionMode = (mode + 7) % 15;
        expectFresh();
        // A value written from outside is not taken for the kept one.
        p.gainCompensation = 123.0f;
        expectFresh();
    }
}
