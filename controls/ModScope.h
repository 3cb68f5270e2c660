#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The modulation history of the envelope-follower and LFO pages. The mod page rebuilds `path`
// from the processor's history ring and copies the ring's size and write position here; the
// trace fades with the age of its values. Message thread only.
class ModScope : public juce::Component
{
public:
    ModScope();

    void paint (juce::Graphics&) override;
    void resized() override {}

    // Strokes a history path whose values age from right to left of the write position: opaque
    // just left of it, transparent just right of it, and fading linearly in age order across
    // the wrap at the edges. Shared with ScopeWithButton.
    static void drawFadingTrace (juce::Graphics& g, const juce::Path& path, float width, juce::Colour colour,
                                 int historyLength, int historySize, int writeIndex, int lastIndex, float lastIndexF);

    // The gradient the trace is stroked with (exposed for the tests of its stops).
    static juce::ColourGradient makeTraceGradient (float width, juce::Colour colour, int historyLength,
                                                   int historySize, int writeIndex, int lastIndex, float lastIndexF);

    int historyLength = 150;
    juce::Path path;
    int writeIndex = 0;
    int historySize = 150;
    int lastIndex = 149;
    float lastIndexF = 149.0f;
    juce::Colour colour { 0xffb61a0a };
    bool transparentBackground = true;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModScope)
};
