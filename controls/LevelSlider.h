#pragma once

#include "controls/AltLnF.h"
#include "controls/FineTuneSilder.h"
#include "controls/LevelMeter.h"
#include "controls/SliderModDisplay.h"

#include <juce_audio_processors/juce_audio_processors.h>

// An INPUT or OUTPUT gain control: a stereo level meter with a thin gain handle over it, the
// parameter's name above, and an optional overlay of the output-level modulation.
class LevelSlider : public juce::Component
{
public:
    explicit LevelSlider (juce::RangedAudioParameter& param);
    ~LevelSlider() override;

    void resized() override;

    // One meter step from the engine's linear peaks; repaints the meter only when a bar or a peak
    // marker moved, so a settled, silent meter keeps its buffered picture.
    void setMeterLevels (float left, float right);
    void setScale (float s);

    LevelMeter meter;
    FineTuneSilder slider;
    juce::SliderParameterAttachment attachment;
    juce::Label label;
    SliderModDisplay modDisplay;
    AltLnF altLnF;
    // Set by the owner (which also shows modDisplay); the editor's timer feeds the overlay only
    // while it is set.
    bool showModulation = false;
    float scale = 1.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LevelSlider)
};
