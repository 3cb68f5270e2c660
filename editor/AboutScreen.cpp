/*
 * Builds the about overlay from embedded resources and lays it out against a 653 px design height.
 * A 530 x 298 splash box stays centred, with the logo, title and text lines at scaled offsets
 * inside it. Text lines stack upwards from the box's bottom, above a margin and one empty slot.
 */
#include "editor/AboutScreen.h"

#include <BinaryData.h>

AboutScreen::AboutScreen()
{
    // From the top slot down: slot 4, 3, 2 hold the last, middle and first text.
    texts = { "Interface Design by Tamsk Design and Velmorinth", "Created by Brastel Audio for Velmorinth",
              juce::String ("Version: ") + JucePlugin_VersionString };

    titleTypeface = juce::Typeface::createSystemTypefaceFor (BinaryData::AboutTitleFont_ttf,
                                                             (size_t) BinaryData::AboutTitleFont_ttfSize);
    titleFont = juce::Font (titleTypeface).withHeight (13.0f);

    splash.setImage (
        juce::ImageFileFormat::loadFrom (BinaryData::about_splash_png, (size_t) BinaryData::about_splash_pngSize));
    addAndMakeVisible (splash);

    logo =
        juce::Drawable::createFromImageData (BinaryData::Product_Logo_svg, (size_t) BinaryData::Product_Logo_svgSize);
    if (logo != nullptr)
        addAndMakeVisible (*logo);

    titleLabel.setText ("SKERVAN", juce::dontSendNotification);
    titleLabel.setColour (juce::Label::textColourId, textColour);
    titleLabel.setFont (titleFont);
    addAndMakeVisible (titleLabel);

    // Lines ignore clicks, so a press on the text still reaches mouseDown and hides the overlay.
    for (int i = 0; i < texts.size(); ++i)
    {
        auto* line = lines.add (new juce::Label (juce::String (i), texts[i]));
        line->setJustificationType (juce::Justification::centredRight);
        line->setInterceptsMouseClicks (false, false);
        line->setColour (juce::Label::textColourId, textColour);
        addAndMakeVisible (line);
    }

    // This is the design size; resized scales everything from the height alone.
    setSize (1287, 653);
}

AboutScreen::~AboutScreen() = default;

void AboutScreen::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xd9000000));
}

void AboutScreen::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // At 653 px the scale s is 1 and at 490 px about 0.75; the width only recentres the box.
    const auto s = h / designHeight;
    scale = s;

    // These offsets centre the splash box: a 1287 x 653 overlay gives x0 378.5 and y0 177.5.
    const auto x0 = (w - 530.0f * s) * 0.5f;
    const auto y0 = (h - 298.0f * s) * 0.5f;
    splash.setBoundingBox (juce::Rectangle<float> (x0, y0, 530.0f * s, 298.0f * s));

    const auto logoArea = juce::Rectangle<float> (x0 + 123.0f * s, y0 + 51.0f * s, 224.0f * s, 68.0f * s);
    // The logo is fitted only when it loaded and its area has size.
    if (logo != nullptr && !logoArea.isEmpty())
        logo->setTransformToFit (logoArea, juce::RectanglePlacement::centred);

    titleFont.setHeight (14.75f * s);
    titleLabel.setFont (titleFont);
    titleLabel.setSize (juce::roundToInt (125.0f * s), juce::roundToInt (20.0f * s));
    titleLabel.setTopLeftPosition (juce::roundToInt (x0) + juce::roundToInt (204.0f * s),
                                   juce::roundToInt (y0) + juce::roundToInt (123.0f * s));

    // The text area is the splash box inset 10 px per side, clamped at 0 so a tiny scale gives no
    // negative size; its bottom 18 px (scaled) are margin.
    auto area = juce::Rectangle<int> (juce::roundToInt (x0) + 10, juce::roundToInt (y0) + 10,
                                      juce::jmax (0, juce::roundToInt (530.0f * s) - 20),
                                      juce::jmax (0, juce::roundToInt (298.0f * s) - 20));
    area.removeFromBottom (juce::jmin (area.getHeight(), juce::roundToInt (18.0f * s)));

    const juce::Font lineFont (15.0f * s);
    const auto slotHeight = juce::roundToInt (20.0f * s);
    area.removeFromBottom (juce::jmin (area.getHeight(), slotHeight)); // slot 1 stays empty

    for (auto* line : lines)
    {
        line->setBounds (area.removeFromBottom (juce::jmin (area.getHeight(), slotHeight)));

        // A line's font is replaced and repainted only when the scale changed it.
        if (line->getFont() != lineFont)
        {
            line->setFont (lineFont);
            line->repaint();
        }
    }
}

void AboutScreen::mouseDown (const juce::MouseEvent&)
{
    setVisible (false);
}
