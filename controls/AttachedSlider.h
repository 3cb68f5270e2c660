#pragma once

#include "controls/FineTuneSilder.h"

#include <juce_audio_processors/juce_audio_processors.h>

// A bar slider bound to one parameter; the bar grows from the middle, which suits the bipolar
// modulation amounts.
class AttachedSlider : public juce::Component
{
public:
    explicit AttachedSlider (juce::RangedAudioParameter& param);

    void resized() override;

    FineTuneSilder slider;
    juce::SliderParameterAttachment attachment;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AttachedSlider)
};
