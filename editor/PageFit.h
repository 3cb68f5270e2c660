#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Places a control that keeps its proportions into a cell of a page, as
// juce::Component::setBoundsToFit does (not only reducing). setBoundsToFit ignores an empty cell
// and can never again fit a control that once became empty, so a page squeezed to nothing and
// grown again would keep stale bounds: an empty cell makes the control empty in place, and an
// empty control takes back its own shape (shapeWidth x shapeHeight) before it is fitted.
inline void fitIntoCell (juce::Component& control, juce::Rectangle<int> cell, juce::Justification justification,
                         int shapeWidth, int shapeHeight)
{
    if (cell.isEmpty() || shapeWidth <= 0 || shapeHeight <= 0)
    {
        control.setBounds (cell.getX(), cell.getY(), 0, 0);
        return;
    }

    if (control.getLocalBounds().isEmpty())
        control.setSize (shapeWidth, shapeHeight);

    control.setBoundsToFit (cell, justification, false);
}
