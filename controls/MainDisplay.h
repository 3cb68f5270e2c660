#pragma once

#include <array>
#include <juce_gui_basics/juce_gui_basics.h>

// The glowing waveform trail around the DRIVE knob. The editor timer writes the newest output
// waveform into trail[0] as a ring; every paint moves the older rings one place outward, each a
// little larger and fainter, so the picture spreads like a ripple. Colour follows the drive,
// opacity the drive and the output level. Message thread only.
class MainDisplay : public juce::Component,
                    public juce::Slider::Listener
{
public:
    static constexpr int trailLength = 12;

    MainDisplay();

    void paint (juce::Graphics&) override;
    void sliderValueChanged (juce::Slider*) override;

    float outputLevel = 0.0f;      // smoothed output level 0..1, written by the editor timer
    float radius = 0.0f;           // half the DRIVE knob's height
    float scale = 1.0f;            // the UI scale
    float driveAmount = 0.0f;      // DRIVE value / 100
    juce::Point<int> centre;       // the DRIVE knob's centre, in this component's coordinates
    std::array<juce::Path, trailLength> trail;

private:
    void buildIdleCircle();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainDisplay)
};
