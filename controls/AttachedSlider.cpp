/*
 * Fills its whole bounds with a FineTuneSilder bound to one parameter, showing the parameter's
 * unit after the value.
 */
#include "controls/AttachedSlider.h"

AttachedSlider::AttachedSlider (juce::RangedAudioParameter& param)
    : attachment (param, slider)
{
    slider.setVelocityModeParameters (1.0, 1, 0.0, false);
    addAndMakeVisible (slider);
    slider.setTextValueSuffix (" " + param.getLabel());
}

void AttachedSlider::resized()
{
    slider.setBounds (getLocalBounds());
}
