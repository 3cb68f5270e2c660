#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The window's backdrop and grain are stretched over it whenever its scale is not 1. Stretched on
// every paint, they took most of a core at scale 2; here they are stretched once per size and then
// drawn 1:1, with the same resampling, so the window looks as before.
namespace ScaledPicture
{
// Shows the picture in the drawable stretched over the area, as the drawable's own bounding box
// would stretch it: the picture itself when that is no stretch, otherwise a copy rendered once of
// the part of the area that the window (its bounds in the drawable's parent) shows. Set the
// drawable's opacity first: a picture without transparency shown at full opacity marks the
// drawable opaque, so the window paints nothing under it; it must then lie on opaque black
// (stretched, its edges are resampled onto black). Message thread only.
void show (juce::DrawableImage& drawable, const juce::Image& picture, juce::Rectangle<float> area,
           juce::Rectangle<int> window);
} // namespace ScaledPicture
