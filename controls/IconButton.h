#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// A rounded button with an optional upper-case caption at the top and an optional icon below it,
// both drawn in a content colour that follows the button's state; hovering an off button turns
// outline, caption and icon to the accent colour.
class IconButton : public juce::Button
{
public:
    explicit IconButton (const juce::String& name);

    void paintButton (juce::Graphics&, bool isHighlighted, bool isDown) override;

    // Set directly by the owner; lastIconColour must be the colour the icon is drawn in
    // (the system's icons use onContent), so that the first paint can recolour it.
    std::unique_ptr<juce::Drawable> icon;
    bool showText = true;
    juce::Colour offBackground { 0x94141416 };
    juce::Colour onBackground { 0xfff75709 };
    juce::Colour offContent { 0xff6a6a6c };
    juce::Colour onContent { 0xff1a1a1d };
    juce::Colour lastIconColour { 0x00000000 };
    float cornerSize = 2.0f;
    juce::Font font { 14.0f };
    float scale = 1.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IconButton)
};
