#include "StageRig.h"

using stagetest::StageRig;

TEST (DriveStage, GainAtBothEndsOfEveryMode)
{
    struct Case
    {
        int mode;
        float gainAtFull;
    };
    const Case cases[] = { { 0, 62.0f }, { 1, 86.0f }, { 2, 19.0f }, { 3, 225.0f },
                           { 4, 63.0957f }, { 5, 317.0f }, { 6, 46.0f }, { 7, 601.0f } };

    StageRig rig;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.mode);
        rig.drive (c.mode, 0.0f);
        EXPECT_FLOAT_EQ (rig.p.driveGain, 1.0f);
        rig.p.gainCompensationPending = false;
        rig.drive (c.mode, 1.0f);
        EXPECT_NEAR (rig.p.driveGain, c.gainAtFull, 1.0e-4f * c.gainAtFull);
        EXPECT_TRUE (rig.p.gainCompensationPending); // every new gain is compensated afresh
    }
}

TEST (DriveStage, BoostIsPlainGain)
{
    StageRig rig;
    for (const auto& [amount, gain] : { std::pair { 0.0f, 1.0f }, std::pair { 1.0f, 62.0f } })
    {
        rig.drive (0, amount);
        float l = 0.25f, r = -0.125f;
        rig.p.processDriveStage (l, r);
        EXPECT_FLOAT_EQ (l, 0.25f * gain);
        EXPECT_FLOAT_EQ (r, -0.125f * gain);
    }
}

TEST (DriveStage, AmountDependentCorners)
{
    StageRig rig;
    const auto rate = 48000.0;
    auto& f = rig.p.driveFilters; // pair j's set-up is f[j].design

    rig.drive (1, 0.0f); // "Clean": high cut 19912 Hz, flat shelf, high-pass 20 Hz
    EXPECT_NEAR (f[0].design.g, stagetest::onePoleFor (19912.0, rate), 2.0e-4f);
    EXPECT_NEAR (f[2].design.g, stagetest::onePoleFor (20.0, rate), 1.0e-6f);
    EXPECT_FLOAT_EQ (f[1].design.lowGain, 1.0f);
    rig.drive (1, 1.0f); // 4186 Hz, -9 dB low shelf, 82.4 Hz
    EXPECT_NEAR (f[0].design.g, stagetest::onePoleFor (4186.0, rate), 1.0e-4f);
    EXPECT_EQ (f[0].g.left(), f[0].design.g); // both channels alike
    EXPECT_EQ (f[0].g.right(), f[0].design.g);
    EXPECT_NEAR (juce::Decibels::gainToDecibels (f[1].design.lowGain), -4.5f, 1.0e-3f); // -9 dB once taken over gain
    EXPECT_NEAR (f[2].design.g, stagetest::onePoleFor (82.4, rate), 1.0e-5f);

    rig.drive (4, 1.0f); // "Rodent": resonant low-pass at 3978.9 Hz, resonance 0.25
    EXPECT_NEAR (f[2].design.g, (float) std::tan (juce::MathConstants<double>::pi * 3978.9 / rate), 1.0e-4f);
    EXPECT_FLOAT_EQ (f[2].design.damping, 1.5f);
    EXPECT_NEAR (juce::Decibels::gainToDecibels (f[4].design.lowGain), 36.0f, 1.0e-2f); // +72 dB over gain

    rig.drive (4, 0.0f); // at 0 the low-pass sits at the rate and is clamped to 0.49 of it
    EXPECT_NEAR (f[2].design.g, (float) std::tan (juce::MathConstants<double>::pi * 0.49), 1.0e-3f);
    EXPECT_FLOAT_EQ (f[4].design.lowGain, 1.0f);
}

TEST (DriveStage, MidPlusAtZeroSumsItsBands)
{
    // Weights 1, 1 and 1.0003: above the 60 Hz high-pass a tone keeps its level.
    StageRig rig;
    rig.drive (5, 0.0f);
    const auto signal = test::sine (48000.0, 1000.0, 9600, 0.5f, 1);
    std::vector<float> out;
    for (int i = 0; i < signal.getNumSamples(); ++i)
    {
        auto l = signal.getSample (0, i), r = l;
        rig.p.processDriveStage (l, r);
        if (i >= 4800)
            out.push_back (l);
    }
    EXPECT_NEAR (stagetest::toneLevel (out, 1000.0, 48000.0), 0.5, 0.005);
}

TEST (DriveStage, ModeChangeForcesAnUpdate)
{
    StageRig rig;
    rig.drive (2, 0.7f);
    rig.p.lastDriveAmount = 0.7f;
    rig.p.currentDriveMode = 3;
    rig.p.setupDriveMode();
    EXPECT_EQ (rig.p.lastDriveAmount, -1.0f);
}
