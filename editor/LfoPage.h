#pragma once

#include "controls/ButtonArray.h"
#include "controls/MainKnob.h"
#include "controls/ModScope.h"
#include "engine/parameters/PluginParameters.h"

#include <array>
#include <memory>

// The LFO's page of the Mod page: the LFO and the LFO that modulates it, each with its shape
// selector, rate and offset, and between them the LFO's history over its two modulation
// amounts. The Mod page redraws `scope` while this page shows. Message thread only.
class LfoPage : public juce::Component
{
public:
    explicit LfoPage (const PluginParameters& params);

    void paint (juce::Graphics&) override;
    void resized() override;

    // The editor's scale, which fonts and icon margins follow; the Mod page sets it before each
    // layout.
    void setScale (float newScale);

    // The panel the LFO and sequencer pages draw behind their controls.
    static void paintPanel (juce::Graphics& g, int width, int height, juce::Colour colour);

    ModScope scope;
    MainKnob rateKnob;
    MainKnob offsetKnob;
    MainKnob ampModKnob;
    MainKnob freqModKnob;
    MainKnob modRateKnob;
    MainKnob modOffsetKnob;
    ButtonArray shapeSelector { 3 };
    ButtonArray modShapeSelector { 3 };
    std::array<juce::Component*, 8> controls { &rateKnob,  &modRateKnob, &offsetKnob,    &modOffsetKnob,
                                               &ampModKnob, &freqModKnob, &shapeSelector, &modShapeSelector };
    juce::Label lfoTitle;
    juce::Label modTitle;
    juce::DrawableRectangle titleUnderlines[2];
    // Declared after the selectors, so that they go first.
    std::unique_ptr<juce::ComboBoxParameterAttachment> shapeAttachment;
    std::unique_ptr<juce::ComboBoxParameterAttachment> modShapeAttachment;
    juce::Colour backgroundColour { 0x7f0d0d0d };
    float scale = 1.0f;

private:
    // One LFO's column under its title: the shape selector on the left, rate over offset beside it.
    static void layoutColumn (juce::Rectangle<int> column, ButtonArray& selector, MainKnob& rate, MainKnob& offset);
    static void placeUnderline (juce::DrawableRectangle& line, int x, int y, int length);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoPage)
};
