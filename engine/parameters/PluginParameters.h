/*
 * One struct of typed pointers into the parameter tree: continuous values as the tree's own
 * Parameter type, switches as AudioParameterBool and mode lists as AudioParameterChoice, so code
 * holding the struct gets each parameter at its proper type without casting. Each pointer starts
 * null, and any pointer the constructor leaves unset stays null. The count kept at the end must
 * agree with the fields.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The 52 host parameters, one non-owning pointer per parameter, named after its id and kept in
// the order hosts list them. The parameters themselves belong to the processor's parameter tree.
struct PluginParameters
{
    using FloatParam = juce::AudioProcessorValueTreeState::Parameter;
    using BoolParam = juce::AudioParameterBool;
    using ChoiceParam = juce::AudioParameterChoice;

    // Explicit, so a layout never turns into this struct by accident; the layout comes by
    // non-const reference, so the constructor may change it.
    explicit PluginParameters (juce::AudioProcessorValueTreeState::ParameterLayout& layout);

    BoolParam* effectEnabled = nullptr;
    FloatParam* inputGain = nullptr;
    FloatParam* outputGain = nullptr;
    ChoiceParam* outputMode = nullptr;
    BoolParam* phase = nullptr;
    FloatParam* drive = nullptr;
    FloatParam* tone = nullptr;
    FloatParam* movement = nullptr;
    FloatParam* mix = nullptr;
    ChoiceParam* driveMode = nullptr;
    ChoiceParam* distortionMode = nullptr;
    ChoiceParam* toneMode = nullptr;
    BoolParam* stereoMode = nullptr;
    FloatParam* stereoBalance = nullptr;
    BoolParam* gateEnabled = nullptr;
    FloatParam* gateTheshold = nullptr;
    FloatParam* gateAmount = nullptr;
    ChoiceParam* eqMode = nullptr;
    FloatParam* eqLow = nullptr;
    FloatParam* eqHigh = nullptr;
    FloatParam* character = nullptr;
    FloatParam* feedback = nullptr;
    BoolParam* feedbackGate = nullptr;
    FloatParam* mudFreq = nullptr;
    FloatParam* mudAmount = nullptr;
    FloatParam* shrillFreq = nullptr;
    FloatParam* shrillAmount = nullptr;
    FloatParam* modEnvDrive = nullptr;
    FloatParam* modEnvTone = nullptr;
    FloatParam* modEnvFb = nullptr;
    FloatParam* modEnvOut = nullptr;
    FloatParam* modLfoDrive = nullptr;
    FloatParam* modLfoTone = nullptr;
    FloatParam* modLfoFb = nullptr;
    FloatParam* modLfoOut = nullptr;
    FloatParam* modSeqDrive = nullptr;
    FloatParam* modSeqTone = nullptr;
    FloatParam* modSeqFb = nullptr;
    FloatParam* modSeqOut = nullptr;
    FloatParam* envGain = nullptr;
    FloatParam* envAttack = nullptr;
    FloatParam* envRelease = nullptr;
    ChoiceParam* seqRate = nullptr;
    FloatParam* seqLength = nullptr;
    ChoiceParam* lfoShape = nullptr;
    ChoiceParam* lfoRate = nullptr;
    FloatParam* lfoOffset = nullptr;
    FloatParam* lfoAmpMod = nullptr;
    FloatParam* lfoFreqMod = nullptr;
    ChoiceParam* lfoModShape = nullptr;
    ChoiceParam* lfoModRate = nullptr;
    FloatParam* lfoModOffset = nullptr;

    // Equals the number of pointer fields above, effectEnabled through lfoModOffset; adding or
    // removing a parameter means changing both.
    static constexpr int numParameters = 52;
};
