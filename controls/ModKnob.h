#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The knob of a MainKnob: a translucent disc with a value arc (from the start of the range, or
// from the top when bipolar), a value dot and, while showModulation is set, the modulated value
// and the modulation range. Its owner sets the style and the drag behaviour.
class ModKnob : public juce::Slider
{
public:
    ModKnob() = default;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    float modValue = 0.0f;
    float modRangeStart = 0.0f;
    float modRangeEnd = 1.0f;
    bool showModulation = false;
    bool bipolar = false;
    juce::Rectangle<int> knobBounds;
    juce::Rectangle<float> knobArea;
    juce::Rectangle<float> innerArea;
    int dragPixels = 250;
    int fineDragPixels = 2000;
    float referenceDiameter = 83.0f;
    bool fineDrag = false;
    float sizeScale = 1.0f;
    float arcThickness = 5.0f;
    juce::Colour discColour { 0xa30d0d0d };
    juce::Colour valueArcColour { 0xffdb1c09 };
    juce::Colour modRangeColour { 0xfff75709 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModKnob)
};
