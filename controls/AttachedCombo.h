#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A combo box bound to a choice parameter, with the parameter's name above it.
class AttachedCombo : public juce::Component
{
public:
    // A combo box listing the given choices with item ids from 1.
    class ComboWithItems : public juce::ComboBox
    {
    public:
        explicit ComboWithItems (const juce::StringArray& choices);
    };

    // The parameter must be a juce::AudioParameterChoice; any other leaves the box empty.
    explicit AttachedCombo (juce::RangedAudioParameter& param);

    void resized() override;

    ComboWithItems box;
    juce::Label label;
    juce::ComboBoxParameterAttachment attachment;
    float scale = 1.0f;
    float fontSize = 16.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AttachedCombo)
};
