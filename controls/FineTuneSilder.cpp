/*
 * Routes presses and drags through FineDrag, so holding Shift switches between coarse and fine
 * travel even mid-drag; the coarse distance is set at construction.
 */
#include "controls/FineTuneSilder.h"

#include "controls/FineDrag.h"

FineTuneSilder::FineTuneSilder()
    : juce::Slider (juce::Slider::RotaryHorizontalDrag, juce::Slider::NoTextBox)
{
    setMouseDragSensitivity (dragPixels);
}

void FineTuneSilder::mouseDown (const juce::MouseEvent& e)
{
    FineDrag::mouseDown (*this, fineDrag, dragPixels, fineDragPixels, e);
}

void FineTuneSilder::mouseDrag (const juce::MouseEvent& e)
{
    FineDrag::mouseDrag (*this, fineDrag, dragPixels, fineDragPixels, e);
}
