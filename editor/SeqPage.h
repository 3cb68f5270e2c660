#pragma once

#include "controls/IconButton.h"
#include "controls/MainKnob.h"
#include "controls/ModTable.h"
#include "engine/PluginProcessor.h"

#include <array>

// The step sequencer's page of the Mod page: the step editor on the processor's step arrays,
// the rate and length knobs on either side, and above the editor the buttons that clear,
// randomise and shift the steps. The step editor's step count follows the Length knob, however
// it changes. Message thread only.
class SeqPage : public juce::Component,
                public juce::Slider::Listener
{
public:
    SeqPage (const PluginParameters& params, SkervanAudioProcessor& processor);
    ~SeqPage() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void sliderValueChanged (juce::Slider* slider) override;

    // The editor's scale, which the knobs' fonts and the icons' margins follow; the Mod page sets
    // it before each layout.
    void setScale (float newScale);

    ModTable stepEditor;
    MainKnob rateKnob;
    MainKnob lengthKnob;
    IconButton clearButton { "Clear" };
    IconButton randomButton { "Random" };
    IconButton nudgeDownButton { "Nudge-" };
    IconButton nudgeUpButton { "Nudge+" };
    static constexpr int numButtons = 4;
    std::array<IconButton*, numButtons> buttons { &clearButton, &randomButton, &nudgeDownButton, &nudgeUpButton };
    juce::Colour backgroundColour { 0x7f0d0d0d };
    float scale = 1.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SeqPage)
};
