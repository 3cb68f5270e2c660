#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A horizontal-drag slider without text box, drawn by the look-and-feel (MainLnF's bar, or
// AltLnF's marker inside a LevelSlider). It uses the rotary horizontal-drag style because that
// style keeps the drag distances; a linear slider would jump to the pointer.
class FineTuneSilder : public juce::Slider
{
public:
    FineTuneSilder();

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

    int dragPixels = 250;
    int fineDragPixels = 2000;
    bool fineDrag = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FineTuneSilder)
};
