#pragma once

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

#include "controls/ButtonArrayIcons.h"
#include "controls/IconButton.h"

// A choice selector drawn as a grid of square icon buttons with exactly one lit. It is a combo
// box underneath so that a juce::ComboBoxParameterAttachment binds it to a choice parameter like
// any combo box, but it never shows the box or its popup: the selection changes only through its
// buttons or its parameter (no keys, no wheel), since the pages rely on onClick running before
// every change the user makes.
//
// Types: 0 drive modes, 1 distortion modes, 2 tone modes, 3 LFO shapes (icons only),
// 4 LFO shapes with their names. Message thread only.
class ButtonArray : public juce::ComboBox
{
public:
    explicit ButtonArray (int type);

    // Call once, before the attachment is made, with exactly as many names as there are buttons.
    void setItems (const juce::StringArray& names);
    void setScale (float newScale);
    int getHoveredIndex() const { return hoveredIndex; }

    // Gives the tip to every button; the array keeps none, so the gaps show no tip.
    void setTooltip (const juce::String& newTooltip) override;

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    bool keyPressed (const juce::KeyPress&) override { return false; }
    bool keyStateChanged (bool) override { return false; }
    void showPopup() override {}
    void paint (juce::Graphics&) override {}
    void resized() override;
    void lookAndFeelChanged() override;

    std::function<void()> onHover;  // after hoveredIndex changes
    std::function<void()> onClick;  // a not-yet-selected button was clicked; before the selection changes

    juce::OwnedArray<IconButton> buttons;
    int columns = 1;
    int hoveredIndex = -1;
    int rows = 1;
    int type;
    float scale = 1.0f;
    const char* iconSvgs[ButtonArrayIcons::numSlots];
    int iconSvgSizes[ButtonArrayIcons::numSlots];

private:
    void buttonClicked (int index);
    void buttonStateChanged (IconButton& button, int index);
    void selectionChanged();
    void hideComboBoxText();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonArray)
};
