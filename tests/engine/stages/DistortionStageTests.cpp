#include "StageRig.h"

#include <juce_dsp/juce_dsp.h>

using stagetest::StageRig;

namespace
{
// Feeds a constant to the stage until the oversampling filters have settled.
float settle (StageRig& rig, float x, int samples = 200)
{
    float y = 0.0f;
    for (int i = 0; i < samples; ++i)
        y = rig.distort (x);
    return y;
}
} // namespace

TEST (DistortionStage, CurveLimits)
{
    struct Case
    {
        int mode;
        float character;
        float input;
        float expected;
    };
    const Case cases[] = {
        { 0, 0.0f, 5.0f, 0.8f },         // "Clip": symmetric at 0.8
        { 0, 0.0f, -5.0f, -0.8f },
        { 0, 1.0f, -5.0f, -0.2f },       // the negative side rises with the character
        { 3, 0.0f, 5.0f, 1.0201304f },   // "Tube A": the tube curve's flat top
        { 3, 0.0f, 0.0f, 0.0f },
        { 8, 0.0f, 0.0f, 0.0f },
        { 12, 0.0f, 0.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "mode " << c.mode << " input " << c.input);
        StageRig rig;
        rig.distortion (c.mode, c.character);
        EXPECT_NEAR (settle (rig, c.input), c.expected, 1.0e-4f);
    }
}

TEST (DistortionStage, TubeAIsAboutUnityAroundZero)
{
    StageRig rig;
    rig.distortion (3, 0.0f);
    EXPECT_NEAR (settle (rig, 0.01f) / 0.01f, 1.0045f, 0.01f);
}

TEST (DistortionStage, CrushBitDepths)
{
    struct Case
    {
        float character, drive, bits;
    };
    const Case cases[] = { { 1.0f, 0.0f, 16.0f }, { 0.0f, 0.0f, 16.0f - 15.0f * std::log10 (5.5f) }, { 0.0f, 1.0f, 1.0f } };

    for (const auto& c : cases)
    {
        StageRig rig;
        rig.p.driveAmount = c.drive;
        rig.distortion (9, c.character);
        EXPECT_NEAR (rig.p.crushLevels, 0.5f * std::pow (2.0f, c.bits), 1.0e-3f * rig.p.crushLevels);

        // Every output is a whole number of levels.
        for (const auto x : { 0.1234f, -0.777f, 0.5f })
        {
            const auto y = rig.distort (x) * rig.p.crushLevels;
            EXPECT_NEAR (y, std::round (y), 1.0e-3f);
        }
    }

    StageRig rig; // at one level per unit: 0.4 rounds to 0, 0.6 to 1, and nothing exceeds 1
    rig.p.driveAmount = 1.0f;
    rig.distortion (9, 0.0f);
    EXPECT_EQ (rig.distort (0.4f), 0.0f);
    EXPECT_EQ (rig.distort (0.6f), 1.0f);
    EXPECT_EQ (rig.distort (-7.0f), -1.0f);
}

TEST (DistortionStage, DeltaCrushLevelsAndClock)
{
    for (const auto& [drive, levels] : { std::pair { 0.0f, 127.0f }, std::pair { 1.0f, 63.0f } })
    {
        StageRig rig;
        rig.p.driveAmount = drive;
        rig.distortion (10, 0.0f);
        EXPECT_NEAR (rig.p.crushLevels, levels, 1.0e-4f);
    }

    struct Case
    {
        double rate;
        float character;
        float clock;
    };
    const Case cases[] = { { 48000.0, 0.0f, 31976.0f }, { 48000.0, 1.0f, 10014.0f }, { 22050.0, 0.0f, 22050.0f } };
    for (const auto& c : cases)
    {
        StageRig rig (c.rate);
        rig.distortion (10, c.character);
        EXPECT_NEAR (rig.p.deltaRate, c.clock, 2.0f);
        EXPECT_FLOAT_EQ (rig.p.deltaStep, rig.p.deltaRate / (4.0f * (float) c.rate));
    }

    // From the set-up the counters sit at 64 and the first oversampled sample steps them; one
    // clock drives both channels, so opposite inputs step them in opposite directions together.
    StageRig rig;
    rig.distortion (10, 0.0f);
    EXPECT_EQ (rig.p.deltaCounter[0], 64);
    float l = 0.0f, r = 0.0f;
    rig.p.processDistortionStage (l, r);
    EXPECT_EQ (rig.p.deltaCounter[0], 63);
    EXPECT_EQ (rig.p.deltaOutput[0], 0.0f);

    int steps[2] {};
    for (int i = 0; i < 1000; ++i)
    {
        const int before[2] = { rig.p.deltaCounter[0], rig.p.deltaCounter[1] };
        l = 0.5f * std::sin (0.02f * (float) i);
        r = -l;
        rig.p.processDistortionStage (l, r);
        for (int c = 0; c < 2; ++c)
            steps[c] += rig.p.deltaCounter[c] != before[c] ? 1 : 0;
        const auto units = rig.p.deltaOutput[0] * rig.p.crushLevels / 4.0f;
        EXPECT_NEAR (units, std::round (units), 1.0e-4f);
    }
    // The modulators never hold: both move on every one of the about 4000 x 0.1665 ticks of
    // their shared clock (at this ratio no sample sees two).
    EXPECT_NEAR (steps[0], 1000 * 4 * rig.p.deltaStep, 2.0);
    EXPECT_EQ (steps[0], steps[1]);
}

TEST (DistortionStage, OctaveFuzzDoublesTheFrequency)
{
    const auto rate = 48000.0;
    const auto signal = test::sine (rate, 1000.0, 9600, 0.5f, 1);
    auto run = [&] (int mode)
    {
        StageRig rig;
        rig.distortion (mode, 0.0f);
        std::vector<float> out;
        for (int i = 0; i < signal.getNumSamples(); ++i)
        {
            const auto y = rig.distort (signal.getSample (0, i));
            if (i >= 4800)
                out.push_back (y);
        }
        return std::pair { stagetest::toneLevel (out, 1000.0, rate), stagetest::toneLevel (out, 2000.0, rate) };
    };

    const auto [octaveFundamental, octave] = run (13);
    EXPECT_GT (octave, 0.2 * octaveFundamental);
    const auto [clipFundamental, clipOctave] = run (0); // a symmetric curve makes no even harmonic
    EXPECT_LT (clipOctave, 1.0e-3 * clipFundamental);
}

TEST (DistortionStage, BrokenValveFeedbackVanishesAtOneThird)
{
    StageRig rig;
    rig.distortion (14, 1.0f / 3.0f);
    StageRig plain;
    plain.distortion (14, 1.0f / 3.0f);
    plain.p.distortionFilters[0].design.ready = plain.p.distortionFilters[1].design.ready = false;
    for (int i = 0; i < 500; ++i)
    {
        const auto x = 0.7f * std::sin (0.05f * (float) i);
        EXPECT_NEAR (rig.distort (x), plain.distort (x), 1.0e-6f);
    }
}

TEST (DistortionStage, TubeCBiasFollowsItsFormula)
{
    // The bias sags on deep negative swings but, as its formula gives, not to 0: at x <= -10 the
    // saturated copy settles at -0.8 (1 - C) tanh(tanh(-5)).
    using Fast = juce::dsp::FastMathApproximations;
    for (const auto& [input, character] : { std::pair { 1.0f, 0.0f }, std::pair { -20.0f, 0.0f }, std::pair { -20.0f, 0.5f } })
    {
        StageRig rig;
        rig.distortion (5, character);
        settle (rig, input, 4800);
        const auto expected = (0.8f - 0.8f * character) * Fast::tanh (Fast::tanh (juce::jlimit (-5.0f, 5.0f, input + 5.0f)));
        EXPECT_NEAR (rig.p.distortionEnvelope[0], expected, 1.0e-4f);
    }
}

TEST (DistortionStage, NonFiniteInputNeverIndexesOutsideATable)
{
    const float hostile[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), 1.0e30f, -1.0e30f };
    for (int mode = 0; mode < 15; ++mode)
        for (const auto x : hostile)
        {
            StageRig rig;
            rig.distortion (mode, 0.5f, 1);
            // Must not read out of bounds (the sanitizer build checks). A huge value comes out as
            // a bounded level; a value that is no number may pass through as NaN, which the
            // processor's guard turns into silence, but never as an endless level.
            const auto y = rig.distort (x);
            EXPECT_TRUE (std::isfinite (x) ? std::isfinite (y) : ! std::isinf (y)) << mode << " " << x << " " << y;
            EXPECT_FALSE (std::abs (y) > 4.0f) << mode << " " << x << " " << y;
        }
}
