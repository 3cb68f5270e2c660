#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Layout helpers the panels share.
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
} // namespace panellayout
