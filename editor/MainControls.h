#pragma once

#include "controls/AttachedCombo.h"
#include "controls/BigKnob.h"
#include "controls/BigKnobBG.h"
#include "controls/LevelSlider.h"
#include "controls/MainDisplay.h"
#include "controls/MainKnob.h"
#include "engine/parameters/PluginParameters.h"

#include <array>
#include <memory>

// The editor's left-hand panel, shown in both views: the DRIVE knob on its scale, the movement,
// tone and mix knobs, the input and output gain sliders, the output levelling mode, the
// invert-phase toggle and the logo, over the waveform display that glows around the DRIVE knob.
// Every control is bound to its parameter; the panel itself never reads or writes one. The
// editor and its timer write the public members directly. Message thread only.
class MainControls : public juce::Component
{
public:
    explicit MainControls (const PluginParameters& params);
    ~MainControls() override;

    void paint (juce::Graphics&) override {}
    void resized() override;

    // The word mark with its drop shadow, fitted into the logo row.
    class MainLogo : public juce::Component
    {
    public:
        MainLogo();
        ~MainLogo() override;

        void paint (juce::Graphics&) override {}
        void resized() override;

        juce::DropShadowEffect shadow;
        std::unique_ptr<juce::Drawable> drawable;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainLogo)
    };

    BigKnob driveKnob;
    BigKnobBG driveKnobBG;
    MainKnob toneKnob;
    MainKnob movementKnob;
    MainKnob mixKnob;
    std::array<MainKnob*, 3> knobRow;
    LevelSlider inputGainSlider;
    LevelSlider outputGainSlider;
    AttachedCombo outputModeCombo;
    MainDisplay mainDisplay;
    juce::DrawableButton invertPhaseButton;
    std::unique_ptr<juce::SliderParameterAttachment> driveAttachment;
    std::unique_ptr<juce::Drawable> phaseOffIcon;
    std::unique_ptr<juce::Drawable> phaseOnIcon;
    std::unique_ptr<juce::ButtonParameterAttachment> phaseAttachment;
    MainLogo logo;
    float scale = 1.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainControls)
};
