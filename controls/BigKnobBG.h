#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The square the big knob and its scale are drawn in: centred along the longer side, moved in by
// the inset at its top left and shrunk by twice the inset (never below zero).
inline juce::Rectangle<int> bigKnobSquare (int w, int h, int inset)
{
    const auto across = w < h ? (h - w) / 2 : (w - h) / 2;
    const auto x0 = inset + (w < h ? 0 : across);
    const auto y0 = inset + (w < h ? across : 0);
    const auto width = w < h ? w : w - 2 * across;
    const auto height = w < h ? h - 2 * across : h;
    return { x0, y0, juce::jmax (0, width - 2 * inset), juce::jmax (0, height - 2 * inset) };
}

// The scale behind the DRIVE knob: a dark disc, a ring of ticks over the knob's own range with a
// longer tick every majorTickInterval, and an inner disc.
struct BigKnobBG : public juce::Component
{
    void paint (juce::Graphics&) override;

    int numTicks = 71;
    int majorTickInterval = 5;
};
