/*
 * Checks the processor's 52 parameters as a host sees them. First come order, ids, names, labels,
 * ranges, defaults and default texts against one table. Then come text formatting and parsing,
 * skewed ranges and step snapping on a few parameters. It also checks that each shown text reads
 * back to its value at both ends and at the default. Last, it checks the sizes and chosen entries
 * of the mode-name and rate tables. Each test builds its own harness, so nothing set in one test
 * reaches another.
 */
#include <gtest/gtest.h>

#include "ProcessorHarness.h"
#include "engine/parameters/ModeNames.h"
#include "engine/parameters/RateTables.h"

namespace
{
// start, end and defaultValue are in plain units, not normalised. defaultText is the text a host
// shows at the default.
struct Expected
{
    const char* id;
    const char* name;
    float start, end, defaultValue;
    const char* label;
    const char* defaultText;
};

// Every parameter in host order: id, name, range, default, label and the text shown at default.
const Expected expectedParameters[] = {
    { "effectEnabled", "On/Off", 0, 1, 1, "", "On" },
    { "inputGain", "Input", -60, 12, 0, "dB", "0.0" },
    { "outputGain", "Output", -60, 12, 0, "dB", "0.0" },
    { "outputMode", "Output Mode", 0, 3, 0, "", "Through" },
    { "phase", "Phase Invert", 0, 1, 0, "", "Off" },
    { "drive", "Drive", 0, 100, 66.6f, "%", "66.6" },
    { "tone", "Tone", 0, 100, 50, "%", "50.0" },
    { "movement", "Movement", 0, 100, 100, "%", "100.0" },
    { "mix", "Mix", 0, 100, 100, "%", "100.0" },
    { "driveMode", "Drive Mode", 0, 7, 0, "", "Boost" },
    { "distortionMode", "Distortion Mode", 0, 14, 0, "", "Clip" },
    { "toneMode", "Tone Mode", 0, 5, 0, "", "High Cut" },
    { "stereoMode", "Stereo Mode", 0, 1, 0, "", "Off" },
    { "stereoBalance", "Balance", -100, 100, 0, "%", "0.0" },
    { "gateEnabled", "Gate On/Off", 0, 1, 0, "", "Off" },
    { "gateTheshold", "Gate Theshold", -96, 0, -12, "dB", "-12.0" },
    { "gateAmount", "Gate Amount", 0, 100, 100, "%", "100.0" },
    { "eqMode", "EQ Mode", 0, 3, 0, "", "Shelf" },
    { "eqLow", "EQ Low", 0, 100, 50, "%", "50.0" },
    { "eqHigh", "EQ High", 0, 100, 50, "%", "50.0" },
    { "character", "Character", 0, 100, 0, "%", "0.0" },
    { "feedback", "Feedback", -100, 100, 0, "%", "0.0" },
    { "feedbackGate", "Feedback Gate On/Off", 0, 1, 0, "", "Off" },
    { "mudFreq", "Mud Frequency", 150, 600, 300, "Hz", "300.0" },
    { "mudAmount", "Mud Amount", 0, 100, 0, "%", "0.0" },
    { "shrillFreq", "Shrill Frequency", 6000, 16000, 11000, "Hz", "11.0k" },
    { "shrillAmount", "Shrill Amount", 0, 100, 0, "%", "0.0" },
    { "modEnvDrive", "Env -> Drive", -100, 100, 0, "%", "0.0" },
    { "modEnvTone", "Env -> Tone", -100, 100, 0, "%", "0.0" },
    { "modEnvFb", "Env -> Feedback", -100, 100, 0, "%", "0.0" },
    { "modEnvOut", "Env -> Output", -100, 100, 0, "%", "0.0" },
    { "modLfoDrive", "LFO -> Drive", -100, 100, 0, "%", "0.0" },
    { "modLfoTone", "LFO -> Tone", -100, 100, 0, "%", "0.0" },
    { "modLfoFb", "LFO -> Feedback", -100, 100, 0, "%", "0.0" },
    { "modLfoOut", "LFO -> Output", -100, 100, 0, "%", "0.0" },
    { "modSeqDrive", "Seq -> Drive", -100, 100, 0, "%", "0.0" },
    { "modSeqTone", "Seq -> Tone", -100, 100, 0, "%", "0.0" },
    { "modSeqFb", "Seq -> Feedback", -100, 100, 0, "%", "0.0" },
    { "modSeqOut", "Seq -> Output", -100, 100, 0, "%", "0.0" },
    { "envGain", "Env Gain", -24, 24, 0, "dB", "0.0" },
    { "envAttack", "Env Attack", 0, 100, 2.5f, "ms", "2.5" },
    { "envRelease", "Env Release", 0, 1000, 250, "ms", "250.0" },
    { "seqRate", "Seq Rate", 0, 7, 4, "", "1/16" },
    { "seqLength", "Seq Length", 2, 16, 16, "", "16" },
    { "lfoShape", "LFO Shape", 0, 3, 0, "", "Sine" },
    { "lfoRate", "LFO Rate", 0, 15, 5, "", "1/4" },
    { "lfoOffset", "LFO Offset", -100, 100, 0, "%", "0.0" },
    { "lfoAmpMod", "LFO Amp Mod", 0, 100, 0, "%", "0.0" },
    { "lfoFreqMod", "LFO Freq Mod", -100, 100, 0, "%", "0.0" },
    { "lfoModShape", "LFO Mod Shape", 0, 3, 0, "", "Sine" },
    { "lfoModRate", "LFO Mod Rate", 0, 15, 5, "", "1/4" },
    { "lfoModOffset", "LFO Mod Offset", -100, 100, 0, "%", "0.0" },
};

// A missing id is reported as a non-fatal failure that names it.
juce::RangedAudioParameter& parameter (SkervanAudioProcessor& p, const char* id)
{
    auto* param = p.apvts.getParameter (id);
    EXPECT_NE (param, nullptr) << id;
    return *param;
}
} // namespace

TEST (Parameters, AllFiftyTwoInHostOrderWithRangesDefaultsAndTexts)
{
    test::Harness host (48000.0, 512, false);
    const auto& params = host.processor.getParameters();
    // Both counts are asserted first, so the loop index stays within the processor's list and the
    // table.
    ASSERT_EQ (params.size(), 52);
    ASSERT_EQ ((int) std::size (expectedParameters), 52);

    for (int i = 0; i < 52; ++i)
    {
        const auto& e = expectedParameters[i];
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (p, nullptr);
        SCOPED_TRACE (e.id);
        EXPECT_EQ (p->getParameterID(), e.id);
        EXPECT_EQ (p->getName (100), e.name);
        EXPECT_EQ (p->getLabel(), e.label);
        EXPECT_EQ (p->getVersionHint(), 1);
        const auto& range = p->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, e.start);
        EXPECT_FLOAT_EQ (range.end, e.end);
        // The default is stored normalised, so it is converted back to plain units before it is
        // compared.
        EXPECT_FLOAT_EQ (p->convertFrom0to1 (p->getDefaultValue()), e.defaultValue);
        EXPECT_EQ (p->getText (p->getDefaultValue(), 100), e.defaultText);
    }
}

TEST (Parameters, TextsAndSkews)
{
    test::Harness host (48000.0, 512, false);
    auto& p = host.processor;

    struct Case
    {
        const char* id;
        float value;
        const char* text;
    };
    // Kilohertz texts keep three significant digits of the unrounded value. 6000 shows as "6.00k",
    // and 9999 rounds to "10.00k" while 10000 shows as "10.0k".
    const Case cases[] = {
        { "inputGain", -60.0f, "-60.0" }, { "shrillFreq", 6000.0f, "6.00k" },  { "shrillFreq", 9999.0f, "10.00k" },
        { "shrillFreq", 10000.0f, "10.0k" }, { "shrillFreq", 16000.0f, "16.0k" }, { "seqLength", 2.0f, "2" },
        { "gateTheshold", -12.0f, "-12.0" }, { "mudFreq", 150.0f, "150.0" },
    };
    for (const auto& c : cases)
    {
        auto& param = parameter (p, c.id);
        EXPECT_EQ (param.getText (param.convertTo0to1 (c.value), 100), c.text) << c.id << " " << c.value;
    }

    auto& shrill = parameter (p, "shrillFreq");
    // Parsing accepts a k suffix, a spaced kHz, a bare number in Hz, and leading spaces with Hz.
    // Text without a number, as "abc" on drive, gives 0.
    EXPECT_FLOAT_EQ (shrill.convertFrom0to1 (shrill.getValueForText ("11.0k")), 11000.0f);
    EXPECT_FLOAT_EQ (shrill.convertFrom0to1 (shrill.getValueForText ("8.25 kHz")), 8250.0f);
    EXPECT_FLOAT_EQ (shrill.convertFrom0to1 (shrill.getValueForText ("11000")), 11000.0f);
    EXPECT_FLOAT_EQ (shrill.convertFrom0to1 (shrill.getValueForText ("  12500 Hz")), 12500.0f);
    EXPECT_FLOAT_EQ (parameter (p, "drive").convertFrom0to1 (parameter (p, "drive").getValueForText ("abc")), 0.0f);

    // Skewed ranges: (84/96)^5.75 for the gate threshold at its default.
    auto& gate = parameter (p, "gateTheshold");
    // The proportion is (-12 + 96)/96 = 84/96, raised to the skew 5.75, which gives about 0.4640.
    EXPECT_NEAR (gate.convertTo0to1 (-12.0f), std::pow (84.0f / 96.0f, 5.75f), 1.0e-4);
    EXPECT_NEAR (gate.convertTo0to1 (-12.0f), 0.4640f, 1.0e-4);
    EXPECT_FLOAT_EQ (gate.convertTo0to1 (-96.0f), 0.0f);
    EXPECT_EQ (parameter (p, "envGain").getNormalisableRange().skew, 0.667f);

    // Whole steps for the sequence length, nearest index for choices.
    auto& length = parameter (p, "seqLength");
    // seqLength snaps to whole steps, so 7.4 reads back as 7. The four-way outputMode maps 0.4 to
    // 0.4·3 = 1.2, which becomes index 1.
    EXPECT_FLOAT_EQ (length.convertFrom0to1 (length.convertTo0to1 (7.4f)), 7.0f);
    auto& choice = parameter (p, "outputMode");
    EXPECT_FLOAT_EQ (choice.convertFrom0to1 (0.4f), 1.0f);
}

TEST (Parameters, EveryShownTextReadsBackToItsValue)
{
    test::Harness host (48000.0, 512, false);
    for (auto* base : host.processor.getParameters())
    {
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (base);
        ASSERT_NE (p, nullptr);
        for (const auto normalised : { 0.0f, p->getDefaultValue(), 1.0f })
        {
            const auto text = p->getText (normalised, 100);
            // The tolerance grows with the value: 0.05 at 0, and 0.005·16000 + 0.05 = 80.05 for
            // "16.0k".
            const auto value = p->convertFrom0to1 (normalised);
            // Nearly: a text keeps three significant digits at least.
            EXPECT_NEAR (p->convertFrom0to1 (p->getValueForText (text)), value, 0.005f * std::abs (value) + 0.05f)
                << p->getParameterID() << " " << text;
        }
    }
}

TEST (Parameters, ModeTablesAndRateTables)
{
    // Each name list has one entry per index of its choice range: driveMode 0 to 7 gives 8,
    // distortionMode 0 to 14 gives 15, and so on.
    EXPECT_EQ (driveModeNames.size(), 8);
    EXPECT_EQ (distortionModeNames.size(), 15);
    EXPECT_EQ (distortionModeNames[14], "Broken Valve");
    EXPECT_EQ (toneModeNames.size(), 6);
    EXPECT_EQ (eqModeNames.size(), 4);
    EXPECT_EQ (seqRateNames.size(), 8);
    EXPECT_EQ (lfoRateNames.size(), 16);
    EXPECT_EQ (lfoShapeNames.size(), 4);
    EXPECT_EQ (outputModeNames.size(), 4);
    // Exact equality: entry 1 must hold the float quotient 1/6 itself, and the last entry of each
    // rate table must hold 9.
    EXPECT_EQ (lfoRateMultipliers[15], 9.0f);
    EXPECT_EQ (seqRateMultipliers[7], 9.0f);
    EXPECT_EQ (lfoRateMultipliers[1], 1.0f / 6.0f);
}
