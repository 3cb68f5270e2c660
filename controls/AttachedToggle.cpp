/*
 * Shows a bool parameter as an SVG pill button, drawing the off image normally and the on image
 * when toggled, over transparent backgrounds. When shown, the label takes the top half and the
 * button centres in the bottom half; when hidden, the label fills the component behind a centred
 * button.
 */
#include "controls/AttachedToggle.h"

#include "controls/SvgDrawable.h"
#include "controls/TogglePills.h"

AttachedToggle::AttachedToggle (juce::RangedAudioParameter& param)
    : button (param.getName (1024), juce::DrawableButton::ImageStretched),
      attachment (param, button),
      offImage (drawableFromSvg (TogglePills::offSvg)),
      onImage (drawableFromSvg (TogglePills::onSvg))
{
    button.setImages (offImage.get(), nullptr, nullptr, nullptr, onImage.get());
    button.setColour (juce::DrawableButton::backgroundColourId, juce::Colour (0x00ff0000));
    button.setColour (juce::DrawableButton::backgroundOnColourId, juce::Colour (0x00ff0000));
    button.setToggleable (true);
    button.setClickingTogglesState (true);
    button.setSize (50, 30);

    label.setJustificationType (juce::Justification::centredBottom);
    addAndMakeVisible (label);
    addAndMakeVisible (button);
    setSize (50, 50);
}

void AttachedToggle::setLabelText (const juce::String& text, bool show)
{
    // The text goes only to label, so the button draws its images alone.
    button.setButtonText ({});
    label.setText (text, juce::dontSendNotification);

    // A layout pass runs only when the label's visibility changes, because text changes alone keep
    // the layout.
    if (show != showLabel)
    {
        showLabel = show;
        resized();
    }
}

void AttachedToggle::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    button.setSize (juce::roundToInt (25.0f * scale), juce::roundToInt (15.0f * scale));

    if (showLabel)
    {
        // h − h/2 is the larger half when h is odd. With h = 50, the label is 25 high and the
        // button centre sits at y 25 + 12 = 37.
        button.setCentrePosition (w / 2, (h - h / 2) + (h / 2) / 2);
        label.setBounds (0, 0, w, h - h / 2);
    }
    else
    {
        button.setCentrePosition (w / 2, h / 2);
        label.setBounds (0, 0, w, h);
    }

    label.setFont (juce::Font (14.0f * scale, juce::Font::bold));
}
