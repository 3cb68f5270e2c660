#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The look-and-feel of a level slider's gain handle: a thin 8 px marker drawn over the meter.
class AltLnF : public juce::LookAndFeel_V4
{
public:
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                           juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    // The marker whose left edge is at m; its centre m + 4 is where SliderModDisplay puts the
    // same proportion.
    static void drawMarker (juce::Graphics&, float m, int height);
};
