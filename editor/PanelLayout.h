#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Layout helpers the panels and pages share. Both fitting helpers stand in for
// juce::Component::setBoundsToFit, which gives up on empty rectangles.
namespace panellayout
{
// Places a square control as large as fits, centred in the area: what setBoundsToFit does for a
// square, except that an empty area gives the control an empty size at the area's centre instead
// of leaving it where the previous layout put it (setBoundsToFit gives up on empty rectangles,
// and a control sized to nothing could never be fitted again).
inline void fitSquare (juce::Component& c, juce::Rectangle<int> area)
{
    area = area.withWidth (juce::jmax (0, area.getWidth())).withHeight (juce::jmax (0, area.getHeight()));
    const auto side = juce::jmin (area.getWidth(), area.getHeight());
    c.setBounds (area.withSizeKeepingCentre (side, side));
}

// Takes up to amount pixels off the top (left) of the area, never more than is there.
inline juce::Rectangle<int> takeTop (juce::Rectangle<int>& area, int amount)
{
    return area.removeFromTop (juce::jlimit (0, area.getHeight(), amount));
}

inline juce::Rectangle<int> takeLeft (juce::Rectangle<int>& area, int amount)
{
    return area.removeFromLeft (juce::jlimit (0, area.getWidth(), amount));
}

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
} // namespace panellayout
