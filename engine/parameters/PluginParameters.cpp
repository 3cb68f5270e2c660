/*
 * Builds the parameter layout. Each make function creates a parameter, moves its ownership into
 * the layout and returns a raw pointer, which is stored in a PluginParameters field for the
 * processor to read through. Float parameters get their text from ParameterText: one decimal with
 * a unit label, a whole number for the sequence length, and Hz/kHz text for the parameters built
 * with makeFrequencyParameter. Choice parameters take their names and index ranges from ModeNames.
 * Every parameter ID is created with version 1.
 */
#include "engine/parameters/PluginParameters.h"

#include "engine/parameters/ModeNames.h"
#include "engine/parameters/ParameterText.h"

namespace
{
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;
using FloatParam = PluginParameters::FloatParam;
using Attributes = juce::AudioProcessorValueTreeStateParameterAttributes;
using Range = juce::NormalisableRange<float>;

// JUCE's nearest float to 0.01, the step of the dB and frequency controls.
constexpr float fine = 0.01f;

template <typename Param>
Param* addTo (Layout& layout, std::unique_ptr<Param> param)
{
    // The pointer is taken before the move, because param is empty after it.
    auto* raw = param.get();
    layout.add (std::move (param));
    return raw;
}

Attributes withText (const juce::String& label, std::function<juce::String (float, int)> toText,
                     std::function<float (const juce::String&)> fromText = textToValue)
{
    // The label is shown as the unit; toText and fromText convert between the value and the text
    // that hosts and controls show and parse.
    return Attributes()
        .withLabel (label)
        .withStringFromValueFunction (std::move (toText))
        .withValueFromStringFunction (std::move (fromText));
}

FloatParam* makeFloatParameter (Layout& layout, const juce::String& id, const juce::String& name,
                                const juce::String& label, Range range, float defaultValue)
{
    return addTo (layout, std::make_unique<FloatParam> (juce::ParameterID { id, 1 }, name, range, defaultValue,
                                                        withText (label, valueToTextOneDecimal)));
}

FloatParam* makePercentParameter (Layout& layout, const juce::String& id, const juce::String& name, Range range,
                                  float defaultValue)
{
    // makeFloatParameter with the "%" label.
    return makeFloatParameter (layout, id, name, "%", range, defaultValue);
}

juce::AudioParameterChoice* makeChoiceParameter (Layout& layout, const juce::String& id, const juce::String& name,
                                                 const juce::StringArray& names, int defaultIndex)
{
    return addTo (layout, std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { id, 1 }, name, names,
                                                                        defaultIndex));
}

juce::AudioParameterBool* makeBoolParameter (Layout& layout, const juce::String& id, const juce::String& name,
                                             bool defaultValue)
{
    return addTo (layout, std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, 1 }, name,
                                                                      defaultValue));
}

FloatParam* makeSeqLengthParameter (Layout& layout, const juce::String& id, Range range, float defaultValue)
{
    // An empty label: the length shows as a bare whole number.
    return addTo (layout, std::make_unique<FloatParam> (juce::ParameterID { id, 1 }, "Seq Length", range,
                                                        defaultValue, withText ({}, valueToTextInteger)));
}

FloatParam* makeFrequencyParameter (Layout& layout, const juce::String& id, const juce::String& name, Range range,
                                    float defaultValue)
{
    return addTo (layout, std::make_unique<FloatParam> (juce::ParameterID { id, 1 }, name, range, defaultValue,
                                                        withText ("Hz", frequencyToText, frequencyTextToValue)));
}

// NormalisableRange takes start, end, interval and skew: interval 0 is continuous and skew 1 is
// linear.
Range percent() { return { 0.0f, 100.0f, 0.0f, 1.0f }; }
Range bipolarPercent() { return { -100.0f, 100.0f, 0.0f, 1.0f }; }
// A skew of 1.5, above 1, gives more of the control's travel to the upper end, near 12 dB. Values
// step in units of fine.
Range decibels() { return { -60.0f, 12.0f, fine, 1.5f }; }
} // namespace

PluginParameters::PluginParameters (Layout& layout)
{
    auto& l = layout;

    effectEnabled = makeBoolParameter (l, "effectEnabled", "On/Off", true);
    inputGain = makeFloatParameter (l, "inputGain", "Input", "dB", decibels(), 0.0f);
    outputGain = makeFloatParameter (l, "outputGain", "Output", "dB", decibels(), 0.0f);
    // Default index 0 of outputModeNames, Through.
    outputMode = makeChoiceParameter (l, "outputMode", "Output Mode", outputModeNames, 0);
    phase = makeBoolParameter (l, "phase", "Phase Invert", false);
    // The 66.6% default becomes 0.666 for the drive smoother in updateMain.
    drive = makeFloatParameter (l, "drive", "Drive", "%", percent(), 66.6f);
    tone = makeFloatParameter (l, "tone", "Tone", "%", percent(), 50.0f);
    // Scales every modulation depth in updateModDepths; at the default of 100%, depths are used as
    // set.
    movement = makePercentParameter (l, "movement", "Movement", percent(), 100.0f);
    mix = makeFloatParameter (l, "mix", "Mix", "%", percent(), 100.0f);
    driveMode = makeChoiceParameter (l, "driveMode", "Drive Mode", driveModeNames, 0);
    distortionMode = makeChoiceParameter (l, "distortionMode", "Distortion Mode", distortionModeNames, 0);
    toneMode = makeChoiceParameter (l, "toneMode", "Tone Mode", toneModeNames, 0);
    stereoMode = makeBoolParameter (l, "stereoMode", "Stereo Mode", false);
    // Bipolar; updateStereoGate reads it as -1 to 1.
    stereoBalance = makePercentParameter (l, "stereoBalance", "Balance", bipolarPercent(), 0.0f);
    gateEnabled = makeBoolParameter (l, "gateEnabled", "Gate On/Off", false);
    // A skew of 5.75 gives most of the travel to the top of the range, near 0 dB.
    gateTheshold = makeFloatParameter (l, "gateTheshold", "Gate Theshold", "dB", { -96.0f, 0.0f, fine, 5.75f }, -12.0f);
    gateAmount = makePercentParameter (l, "gateAmount", "Gate Amount", percent(), 100.0f);
    eqMode = makeChoiceParameter (l, "eqMode", "EQ Mode", eqModeNames, 0);
    eqLow = makeFloatParameter (l, "eqLow", "EQ Low", "%", percent(), 50.0f);
    eqHigh = makePercentParameter (l, "eqHigh", "EQ High", percent(), 50.0f);
    character = makeFloatParameter (l, "character", "Character", "%", percent(), 0.0f);
    // Bipolar; updateStereoGate sets the feedback smoother to -1 to 1.
    feedback = makePercentParameter (l, "feedback", "Feedback", bipolarPercent(), 0.0f);
    feedbackGate = makeBoolParameter (l, "feedbackGate", "Feedback Gate On/Off", false);
    // Built with makeFloatParameter, so its text has one decimal, and a "k" typed after the number
    // is not read as thousands.
    mudFreq = makeFloatParameter (l, "mudFreq", "Mud Frequency", "Hz", { 150.0f, 600.0f, fine, 0.5f }, 300.0f);
    mudAmount = makePercentParameter (l, "mudAmount", "Mud Amount", percent(), 0.0f);
    // A skew of 0.5 gives more travel to the lower frequencies. The default of 11000 shows as
    // 11.0k through frequencyToText.
    shrillFreq = makeFrequencyParameter (l, "shrillFreq", "Shrill Frequency", { 6000.0f, 16000.0f, fine, 0.5f }, 11000.0f);
    shrillAmount = makePercentParameter (l, "shrillAmount", "Shrill Amount", percent(), 0.0f);
    // Bipolar amounts. updateModDepths squares the drive, tone and feedback amounts while keeping
    // their sign, and treats the Output amount as linear decibels.
    modEnvDrive = makePercentParameter (l, "modEnvDrive", "Env -> Drive", bipolarPercent(), 0.0f);
    modEnvTone = makePercentParameter (l, "modEnvTone", "Env -> Tone", bipolarPercent(), 0.0f);
    modEnvFb = makePercentParameter (l, "modEnvFb", "Env -> Feedback", bipolarPercent(), 0.0f);
    modEnvOut = makePercentParameter (l, "modEnvOut", "Env -> Output", bipolarPercent(), 0.0f);
    modLfoDrive = makePercentParameter (l, "modLfoDrive", "LFO -> Drive", bipolarPercent(), 0.0f);
    modLfoTone = makePercentParameter (l, "modLfoTone", "LFO -> Tone", bipolarPercent(), 0.0f);
    modLfoFb = makePercentParameter (l, "modLfoFb", "LFO -> Feedback", bipolarPercent(), 0.0f);
    modLfoOut = makePercentParameter (l, "modLfoOut", "LFO -> Output", bipolarPercent(), 0.0f);
    modSeqDrive = makePercentParameter (l, "modSeqDrive", "Seq -> Drive", bipolarPercent(), 0.0f);
    modSeqTone = makePercentParameter (l, "modSeqTone", "Seq -> Tone", bipolarPercent(), 0.0f);
    modSeqFb = makePercentParameter (l, "modSeqFb", "Seq -> Feedback", bipolarPercent(), 0.0f);
    modSeqOut = makePercentParameter (l, "modSeqOut", "Seq -> Output", bipolarPercent(), 0.0f);
    envGain = makeFloatParameter (l, "envGain", "Env Gain", "dB", { -24.0f, 24.0f, fine, 0.667f }, 0.0f);
    // 0 ms is allowed: smoothingCoefficientForMs raises it to 0.02 samples, a near-instant step.
    envAttack = makeFloatParameter (l, "envAttack", "Env Attack", "ms", { 0.0f, 100.0f, fine, 0.5f }, 2.5f);
    envRelease = makeFloatParameter (l, "envRelease", "Env Release", "ms", { 0.0f, 1000.0f, fine, 0.5f }, 250.0f);
    // Default index 4, 1/16 in seqRateNames.
    seqRate = makeChoiceParameter (l, "seqRate", "Seq Rate", seqRateNames, 4);
    // Interval 1 makes the length whole steps from 2 to 16, the same range updateSequencer clamps
    // to.
    seqLength = makeSeqLengthParameter (l, "seqLength", { 2.0f, 16.0f, 1.0f, 1.0f }, 16.0f);
    lfoShape = makeChoiceParameter (l, "lfoShape", "LFO Shape", lfoShapeNames, 0);
    lfoRate = makeChoiceParameter (l, "lfoRate", "LFO Rate", lfoRateNames, 5);
    lfoOffset = makePercentParameter (l, "lfoOffset", "LFO Offset", bipolarPercent(), 0.0f);
    // Unipolar: runLfos scales the LFO between full amplitude at 0 and the mod LFO's 0 to 1 swing
    // at 100%.
    lfoAmpMod = makePercentParameter (l, "lfoAmpMod", "LFO Amp Mod", percent(), 0.0f);
    // Bipolar: runLfos shifts the LFO rate index either way by it.
    lfoFreqMod = makePercentParameter (l, "lfoFreqMod", "LFO Freq Mod", bipolarPercent(), 0.0f);
    lfoModShape = makeChoiceParameter (l, "lfoModShape", "LFO Mod Shape", lfoShapeNames, 0);
    lfoModRate = makeChoiceParameter (l, "lfoModRate", "LFO Mod Rate", lfoRateNames, 5);
    lfoModOffset = makePercentParameter (l, "lfoModOffset", "LFO Mod Offset", bipolarPercent(), 0.0f);
}
