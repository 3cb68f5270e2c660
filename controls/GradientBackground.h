#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A panel filled with a two-colour gradient, optionally with rounded corners and an outline.
// The owner writes the public style members after construction; they apply at the next paint.
struct GradientBackground : public juce::Component
{
    GradientBackground (juce::Colour top, juce::Colour bottom);

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Rectangle<float> bounds;
    juce::Colour topColour;
    juce::Colour bottomColour;
    juce::Colour outlineColour { 0x00000000 };
    bool isRadial = true;
    bool drawOutline = false;
    float cornerSize = 0.0f;
    juce::ColourGradient gradient;
};
