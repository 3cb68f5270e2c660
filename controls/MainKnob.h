#pragma once

#include "controls/ModKnob.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The labelled knob of one parameter: the knob, its upper-case name under it, the value (and
// unit) inside it, and the overlay of the modulation range and modulated value that the editor's
// timer hands in. The EQ knobs can show gains and frequencies in their own units.
class MainKnob : public juce::Component
{
public:
    explicit MainKnob (juce::RangedAudioParameter& param);

    void paint (juce::Graphics&) override {}
    void resized() override;

    void setNameText (const juce::String& text);
    // The value and unit texts take this size too, smaller only where a text would not fit its box.
    void setFontSize (float size);
    // The editor's scale, by which the labels' fonts and the value box's insets grow; the font size
    // itself stays.
    void setScale (float newScale);
    void updateValueText();

    // below and above are in the engine's published units: hundredths of the parameter's value
    // (tone publishes 0..1 over its 0..100 range, feedback -1..1 over its -100..100 range). They
    // become proportions of the knob's length here and nowhere else, so the range arc and the
    // modulated-value dot agree on every knob.
    void setModulationRange (float below, float above);
    void setModulationValue (float value);

    ModKnob knob;
    juce::Label nameLabel;
    juce::Label valueLabel;
    juce::Label unitLabel;
    juce::String name;
    juce::String unit;
    juce::SliderParameterAttachment attachment;
    juce::Rectangle<int> knobBounds;
    float lastRangeStart = 0.0f;
    float lastRangeEnd = 0.0f;
    float lastModValue = 0.0f;
    bool useCustomValueText = false;
    int valueTextMode = -1;
    float scale = 1.0f;
    float fontSize = 14.0f;
    bool modRangeDirty = true;

    // Proportion of the knob's length per published unit of modulation range (see above).
    float modRangePerUnit = 1.0f;

private:
    void fitTexts();

    // The value and unit texts' height before any fitting: the labels' own until setFontSize.
    float textHeight = valueLabel.getFont().getHeight();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainKnob)
};
