/*
 * Returns no text while tipsHidden is set; otherwise tips appear after 700 ms.
 */
#include "controls/ToggleableTooltipWindow.h"

ToggleableTooltipWindow::ToggleableTooltipWindow()
    : juce::TooltipWindow (nullptr, 700)
{
}

juce::String ToggleableTooltipWindow::getTipFor (juce::Component& component)
{
    if (tipsHidden)
        return {};

    return juce::TooltipWindow::getTipFor (component);
}
