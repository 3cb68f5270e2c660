#pragma once

#include <array>
#include <juce_gui_basics/juce_gui_basics.h>

// One of the Mod page's source selectors: a toggle button that shows its modulation source's
// history behind the source name, lit and glowing while selected. Message thread only.
class ScopeWithButton : public juce::ToggleButton
{
public:
    ScopeWithButton();

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void resized() override;

    int historyLength = 150;
    juce::Path path;
    int writeIndex = 0;
    int historySize = 150;
    int lastIndex = 149;
    float lastIndexF = 149.0f;

    std::array<juce::Colour, 2> traceColours { juce::Colour (0xff4a4949), juce::Colour (0xfff75709) }; // off, on
    juce::Colour glowColour { juce::Colour (0xffdb1c09).interpolatedWith (traceColours[1], 0.75f) };
    juce::Colour backgroundColour { 0xf00e0d0d };
    juce::ColourGradient glowGradient;
    juce::Font font { 15.0f, juce::Font::bold };
    std::array<juce::Colour, 2> textColours { juce::Colour (0xffa4a4a4), juce::Colours::lightgrey }; // off, on
    bool transparentBackground = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScopeWithButton)
};
