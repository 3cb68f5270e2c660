// The drive and tone stages step their pairs without the form checks once a mode is set up, and
// keep set-up values (fixed shelf tangents, the "Rodent" bell and cut-off) while their inputs
// stand still. Both must change nothing: the same bits as the checked steps and fresh set-ups.
#include "StageRig.h"

using stagetest::StageRig;

namespace
{
StereoPair inputAt (int n)
{
    const auto l = 0.8f * std::sin (0.05f * (float) n) + 0.3f * std::sin (1.3f * (float) n);
    const auto r = 0.6f * std::sin (0.031f * (float) n + 1.0f) - 0.4f * std::sin (2.1f * (float) n);
    return { l, r };
}

float amountAt (int n)
{
    return 0.5f + 0.5f * std::sin (0.003f * (float) n);
}

struct Stage
{
    int modes;
    void (*setUp) (StageRig&, int mode, float amount);
    void (*setMode) (SkervanAudioProcessor&, int mode);
    void (*update) (SkervanAudioProcessor&, float amount, bool checked);
    void (*process) (SkervanAudioProcessor&, StereoPair&);
};

const Stage driveStage {
    8,
    [] (StageRig& rig, int mode, float amount) { rig.drive (mode, amount); },
    [] (SkervanAudioProcessor& p, int mode) { p.currentDriveMode = mode; p.setupDriveMode(); },
    [] (SkervanAudioProcessor& p, float amount, bool checked)
    {
        p.driveAmount = amount;
        p.updateDriveFilters();
        if (checked)
            p.driveFiltersInForm = false;
    },
    [] (SkervanAudioProcessor& p, StereoPair& x) { p.processDriveStage (x); },
};

const Stage toneStage {
    6,
    [] (StageRig& rig, int mode, float amount) { rig.tone (mode, amount); },
    [] (SkervanAudioProcessor& p, int mode) { p.currentToneMode = mode; p.setupToneMode(); },
    [] (SkervanAudioProcessor& p, float amount, bool checked)
    {
        p.toneAmount = amount;
        p.updateToneFilters();
        if (checked)
            p.toneFiltersInForm = false;
    },
    [] (SkervanAudioProcessor& p, StereoPair& x) { p.processToneStage (x); },
};

// Everything a step reads (a one-pole reads neither h, damping nor the shelf gains, which its
// setter leaves as an earlier set-up had them).
void expectSameDesign (const SvfFilter& a, const SvfFilter& b)
{
    EXPECT_EQ (a.g, b.g);
    EXPECT_EQ (a.saturation, b.saturation);
    EXPECT_EQ (a.onePoleMode, b.onePoleMode);
    EXPECT_EQ (a.ready, b.ready);
    if (! a.onePoleMode)
    {
        EXPECT_EQ (a.h, b.h);
        EXPECT_EQ (a.damping, b.damping);
        EXPECT_EQ (a.highGain, b.highGain);
        EXPECT_EQ (a.lowGain, b.lowGain);
    }
}
} // namespace

// Every mode, with the amount moving at every control tick and a change to the next mode midway
// (whose first samples run before its amount-dependent filters follow): the steps for the known
// form must give the bits of the steps for any form, sample by sample.
TEST (DriveToneSteps, KnownFormStepsGiveTheBitsOfTheAnyFormSteps)
{
    for (const auto* stage : { &driveStage, &toneStage })
        for (int mode = 0; mode < stage->modes; ++mode)
        {
            SCOPED_TRACE (testing::Message() << (stage == &driveStage ? "drive" : "tone") << " mode " << mode);
            StageRig lean, checked;
            stage->setUp (lean, mode, amountAt (0));
            stage->setUp (checked, mode, amountAt (0));
            stage->update (checked.p, amountAt (0), true);

            for (int n = 1; n < 4000; ++n)
            {
                if (n == 2000)
                {
                    stage->setMode (lean.p, (mode + 1) % stage->modes);
                    stage->setMode (checked.p, (mode + 1) % stage->modes);
                }
                if (n % 4 == 0)
                {
                    stage->update (lean.p, amountAt (n), false);
                    stage->update (checked.p, amountAt (n), true);
                }

                auto a = inputAt (n), b = inputAt (n);
                stage->process (lean.p, a);
                stage->process (checked.p, b);
                ASSERT_EQ (a.left(), b.left()) << "sample " << n;
                ASSERT_EQ (a.right(), b.right()) << "sample " << n;
            }
            EXPECT_TRUE (stage == &driveStage ? lean.p.driveFiltersInForm : lean.p.toneFiltersInForm);
        }
}

TEST (DriveToneSteps, ShelfWithACachedTangentIsSetShelf)
{
    ShelfTangentCache kept;
    for (const auto rate : { 48000.0f, 44100.0f, 96000.0f, 22050.0f })
        for (const auto frequency : { 750.0f, 800.0f, 1539.0f, 30000.0f })
            for (const auto [slope, factor] : { std::pair { 0.0f, 1.0f }, std::pair { 1.0f, 2.0f } })
                for (const auto gainDb : { -120.0f, -12.0f, -4.5f, -0.3f, 0.0f, 7.7f, 36.0f })
                {
                    SCOPED_TRACE (testing::Message() << rate << " Hz, " << frequency << " Hz, slope " << slope << ", " << gainDb << " dB");
                    SvfFilter plain, fast;
                    plain.setSampleRate (rate);
                    fast.setSampleRate (rate);
                    plain.setShelf (frequency, slope, gainDb, 0.0f);
                    setShelfWithTangent (fast, kept.of (fast, frequency), factor, gainDb, 0.0f);
                    expectSameDesign (plain, fast);
                }
}

// Amounts that move, stand still and return, through the modes with kept set-up values: each
// update must leave the filters as a fresh set-up at that amount does.
TEST (DriveToneSteps, CachedSetUpValuesFollowEveryChange)
{
    const float amounts[] = { 0.0f, 0.1f, 0.2f, 0.2f, 0.9f, 0.9f, 0.25f, 1.0f, 0.05f };
    for (const auto rate : { 48000.0, 22050.0 })
    {
        StageRig kept (rate);
        kept.drive (1, 0.5f);
        for (const auto mode : { 1, 4 })
        {
            kept.p.currentDriveMode = mode;
            kept.p.setupDriveMode();
            for (const auto a : amounts)
            {
                SCOPED_TRACE (testing::Message() << rate << " Hz, drive mode " << mode << ", amount " << a);
                kept.p.driveAmount = a;
                kept.p.updateDriveFilters();
                auto x = inputAt (0);
                kept.p.processDriveStage (x);

                StageRig fresh (rate);
                fresh.drive (mode, a);
                EXPECT_EQ (kept.p.driveGain, fresh.p.driveGain);
                for (int j = 0; j < 5; ++j)
                {
                    SCOPED_TRACE (j);
                    expectSameDesign (kept.p.driveFilters[j].design, fresh.p.driveFilters[j].design);
                }
                if (mode == 4)
                    EXPECT_EQ (kept.p.driveBellLevelLessOne, levelFromDecibels (1.0f + 5.25f * a) - 1.0f);
            }
        }

        kept.tone (2, 0.5f);
        for (const auto t : amounts)
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, tilt " << t);
            kept.p.toneAmount = t;
            kept.p.updateToneFilters();
            StageRig fresh (rate);
            fresh.tone (2, t);
            expectSameDesign (kept.p.toneFilters.design, fresh.p.toneFilters.design);
        }
    }
}
