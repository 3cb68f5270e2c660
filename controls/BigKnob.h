#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>
#include <vector>

// The large DRIVE knob: a value ring, the modulation-range ring, a pointer at the modulated drive,
// the name at the left and the value at the right as a rolling column of numbers that fades above
// and below. Its component name is the name it draws.
class BigKnob : public juce::Slider
{
public:
    BigKnob();

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    // The numbers drawn around the value n as (row, number): rows -2 and -1 above it, 1 and 2
    // below; the column stops at 0 and 100.
    static std::vector<std::pair<int, int>> rollingNeighbours (int n);

    // Written by the editor's timer, which repaints the knob when it changes them.
    float displayValue = 0.0f;
    float modRangeStart = 0.0f;
    float modRangeEnd = 1.0f;
    juce::Font nameFont;
    juce::Font valueFont;
    int dragPixels = 250;
    int fineDragPixels = 2000;
    bool fineDrag = false;
    float referenceSize = 156.0f;
    float sizeScale = 1.0f;
    bool modRangeDirty = true;
    juce::ColourGradient highlight;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BigKnob)
};
