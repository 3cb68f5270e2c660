#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The overlay of a level slider: the output-level modulation range as a thin bar and the
// modulated value as a dot, placed where the gain handle puts the same proportion.
class SliderModDisplay : public juce::Component
{
public:
    void paint (juce::Graphics&) override;
    void resized() override {}

    // The x at which a proportion q is drawn in a display of width w: the centre of the handle's
    // 8 px marker.
    static float xOfProportion (float q, float w) { return 4.0f + juce::jmax (0.0f, w - 8.0f) * q; }

    // Written by the editor's timer, converted from decibels with range; it repaints on a change.
    float modValue = 0.0f;
    float modRangeStart = 0.0f;
    float modRangeEnd = 1.0f;
    juce::Colour colour { 0xfff75709 };
    juce::NormalisableRange<float> range { -60.0f, 12.0f, 0.01f, 1.5f };
    bool modRangeDirty = true;
};
