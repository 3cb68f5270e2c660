#pragma once

#include "controls/GradientBackground.h"
#include "controls/MainKnob.h"
#include "controls/ModScope.h"
#include "engine/parameters/PluginParameters.h"

// The envelope follower's page of the Mod page: its history and its three knobs on a gradient
// panel. The Mod page redraws `scope` while this page shows. Message thread only.
class EnvFollowPage : public juce::Component
{
public:
    explicit EnvFollowPage (const PluginParameters& params);

    void paint (juce::Graphics&) override {}
    void resized() override;

    // The editor's scale, which the knobs' fonts follow; the Mod page sets it before each layout.
    void setScale (float newScale);

    ModScope scope;
    MainKnob gainKnob;
    MainKnob attackKnob;
    MainKnob releaseKnob;
    juce::Colour backgroundColour { 0x7f0d0d0d };
    float scale = 1.0f;
    GradientBackground background { backgroundColour.withAlpha (0.75f), backgroundColour.withAlpha (0.2f) };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvFollowPage)
};
