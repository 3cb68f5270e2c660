#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's tooltip window; it shows nothing while the user has switched tooltips off.
class ToggleableTooltipWindow : public juce::TooltipWindow
{
public:
    ToggleableTooltipWindow();

    juce::String getTipFor (juce::Component&) override;

    // Written by the editor; takes effect at the next tooltip lookup.
    bool tipsHidden = false;
};
