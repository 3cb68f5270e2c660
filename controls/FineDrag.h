#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The drag shared by the editor's sliders: dragPixels of travel for the whole range, fineDragPixels
// while Shift is held. When Shift changes during a drag, the drag restarts at that event, so the
// value carries on from where it is at the new rate instead of jumping.
namespace FineDrag
{
inline void mouseDown (juce::Slider& slider, bool& fineDrag, int dragPixels, int fineDragPixels,
                       const juce::MouseEvent& e)
{
    fineDrag = e.mods.isShiftDown();
    slider.setMouseDragSensitivity (fineDrag ? fineDragPixels : dragPixels);
    slider.juce::Slider::mouseDown (e);
}

inline void mouseDrag (juce::Slider& slider, bool& fineDrag, int dragPixels, int fineDragPixels,
                       const juce::MouseEvent& e)
{
    if (e.mods.isShiftDown() != fineDrag)
        mouseDown (slider, fineDrag, dragPixels, fineDragPixels, e);
    else
        slider.juce::Slider::mouseDrag (e);
}
} // namespace FineDrag
