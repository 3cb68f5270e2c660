#pragma once

#include <array>
#include <juce_gui_basics/juce_gui_basics.h>

// The glowing waveform trail around the DRIVE knob. The editor timer writes the newest output
// waveform into trail[0] as a ring; every paint moves the older rings one place outward, each a
// little larger and fainter, so the picture spreads like a ripple. Colour follows the drive,
// opacity the drive and the output level. Message thread only.
//
// Once the same newest ring has been painted trailLength - 1 times in a row, every ring has
// reached the place it keeps, and a further paint would lay down the very same pixels: the
// display then asks for no paint until the ring, the scale or the colours change. And since the
// rings cover only part of the panel, it repaints only where they were and where they go.
class MainDisplay : public juce::Component,
                    public juce::Slider::Listener
{
public:
    static constexpr int trailLength = 12;

    MainDisplay();

    void paint (juce::Graphics&) override;
    void sliderValueChanged (juce::Slider*) override;

    // What the editor timer calls after feeding the display: repaints the area the next paint
    // changes, or nothing when that paint would repeat the picture on screen.
    void repaintChanges();

    // Whether the next paint would draw anything other than what the last one left.
    bool needsRepaint() const;
    // Where the next paint may change pixels: the rings of the last paint, to clear them, and the
    // rings of the next. In this component's coordinates, within its bounds.
    juce::Rectangle<int> changingArea() const;

    float outputLevel = 0.0f;      // smoothed output level 0..1, written by the editor timer
    float radius = 0.0f;           // half the DRIVE knob's height
    float scale = 1.0f;            // the UI scale
    float driveAmount = 0.0f;      // DRIVE value / 100
    juce::Point<int> centre;       // the DRIVE knob's centre, in this component's coordinates
    std::array<juce::Path, trailLength> trail;

private:
    using Colours = std::array<juce::Colour, trailLength>;

    void buildIdleCircle();
    // Each ring's colour with its opacity, the newest first, as paint sets them: eight bits a
    // channel, so they also tell whether a change of level or drive shows at all.
    Colours ringColours() const;

    // What the last paint found and drew. Message thread only, like the rest.
    bool painted = false;
    juce::Path paintedNewest;       // trail[0] as that paint found it
    float paintedScale = 0.0f;
    int paintsAlike = 0;            // paints in a row that found the same newest ring and scale
    Colours paintedColours;
    juce::Rectangle<int> paintedArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainDisplay)
};
