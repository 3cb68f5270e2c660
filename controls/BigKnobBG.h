#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The scale behind the DRIVE knob: a dark disc, a ring of ticks over the knob's own range with a
// longer tick every majorTickInterval, and an inner disc.
struct BigKnobBG : public juce::Component
{
    void paint (juce::Graphics&) override;

    int numTicks = 71;
    int majorTickInterval = 5;
};
