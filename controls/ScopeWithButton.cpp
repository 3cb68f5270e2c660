/*
 * Paints the source selector in layers: a rounded background, the glow when toggled on, the fading
 * history trace, the source name and, when on, a thin outline.
 */
#include "controls/ScopeWithButton.h"

#include "controls/ModScope.h"

ScopeWithButton::ScopeWithButton() = default;

void ScopeWithButton::resized()
{
    // The gradient's centre and radius are in pixels, so it is rebuilt on every resize.
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // Reaches the left and right edges, so the glow covers the whole width of the button.
    glowGradient = juce::ColourGradient (glowColour.withAlpha ((juce::uint8) 0x1a), w * 0.5f, h * 0.5f,
                                         glowColour.withAlpha ((juce::uint8) 0), w, h * 0.5f, true);
}

void ScopeWithButton::paintButton (juce::Graphics& g, bool, bool)
{
    const bool on = getToggleState();
    const auto bounds = getLocalBounds().toFloat();

    // With a transparent background, neither the fill nor the glow is painted, even when on.
    if (! transparentBackground)
    {
        g.setColour (backgroundColour);
        g.fillRoundedRectangle (bounds, 2.0f);

        if (on)
        {
            g.setGradientFill (glowGradient);
            g.fillRoundedRectangle (bounds, 2.0f);
        }
    }

    // An empty path skips the trace, leaving only the background and the text.
    if (! path.isEmpty())
        ModScope::drawFadingTrace (g, path, (float) getWidth(), traceColours[on ? 1 : 0], historyLength, historySize,
                                   writeIndex, lastIndex, lastIndexF);

    if (getButtonText().isNotEmpty())
    {
        g.setColour (textColours[on ? 1 : 0]);
        g.setFont (font);
        g.drawText (getButtonText(), getLocalBounds(), juce::Justification::centred, true);
    }

    if (on)
    {
        g.setColour (traceColours[1].withAlpha ((juce::uint8) 0x40));
        g.drawRoundedRectangle (bounds, 2.0f, 0.75f);
    }
}
