#include "controls/GradientBackground.h"

GradientBackground::GradientBackground (juce::Colour top, juce::Colour bottom)
    : topColour (top), bottomColour (bottom)
{
    setBufferedToImage (true);
}

void GradientBackground::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    bounds = { 0.0f, 0.0f, w, h };

    // Centred half a panel above the top and reaching just past the bottom edge, so the
    // contours curve gently across the whole panel.
    gradient = juce::ColourGradient (topColour, w / 2.0f, -h / 2.0f, bottomColour, w / 2.0f, h + 5.0f, isRadial);
}

void GradientBackground::paint (juce::Graphics& g)
{
    if (bounds.isEmpty())
        return;

    g.setGradientFill (gradient);

    if (cornerSize > 0.0f)
        g.fillRoundedRectangle (bounds, cornerSize);
    else
        g.fillRect (bounds);

    if (drawOutline)
    {
        g.setColour (outlineColour);

        if (cornerSize > 0.0f)
            g.drawRoundedRectangle (bounds, cornerSize, 1.0f);
        else
            g.drawRect (bounds, 1.0f);
    }
}
