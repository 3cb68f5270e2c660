#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Two stereo level bars with peak markers. Its owner (LevelSlider) steps the levels and buffers
// it to an image; the editor's timer reads the decayed levels.
class LevelMeter : public juce::Component
{
public:
    void paint (juce::Graphics&) override;
    void resized() override;

    float levelLeft = 0.0f;
    float levelRight = 0.0f;
    float shownLeft = 0.0f;
    float shownRight = 0.0f;
    float peakLeft = 0.0f;
    float peakRight = 0.0f;
    int holdLeft = 0;
    int holdRight = 0;
    float decay = 0.95f;
    juce::Rectangle<float> bounds;
    juce::Colour barColour { 0xfff75709 };
    juce::Colour clipColour { 0xffa91506 };
    juce::Colour backgroundColour { 0xa30d0d0d };
};
