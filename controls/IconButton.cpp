/*
 * Paints the button: a filled background, an outline, an optional caption in the top strip and the
 * icon scaled into the rest, all in a content colour picked from the toggle and press state.
 */
#include "controls/IconButton.h"

IconButton::IconButton (const juce::String& name)
    : juce::Button (name)
{
    setSize (94, 66);
}

void IconButton::paintButton (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    // Leaves a one-pixel margin on every side so the outline is not clipped; jmax keeps a button
    // under 2 pixels wide or tall from going negative.
    const auto W = juce::jmax (0, getWidth() - 2);
    const auto H = juce::jmax (0, getHeight() - 2);
    const juce::Rectangle<float> frame (1.0f, 1.0f, (float) W, (float) H);

    const auto on = getToggleState() || isDown;
    auto content = on ? onContent : offContent;

    g.setColour (on ? onBackground : offBackground);
    g.fillRoundedRectangle (frame, cornerSize);

    if (isHighlighted)
    {
        if (! on)
            content = onBackground;

        g.setColour (content);
        g.drawRoundedRectangle (frame, cornerSize, 0.75f);
    }
    else if (! on)
    {
        g.setColour (content.withAlpha ((juce::uint8) 0x80));
        g.drawRoundedRectangle (frame, cornerSize, 0.75f);
    }

    g.setColour (content);

    auto iconTop = 1;
    auto iconHeight = H;

    if (showText)
    {
        g.setFont (font);
        // The caption takes 35 % of the height. For H = 64: c = 22, the text sits at y 3 and is 20
        // tall, and the icon starts at y 23 and is 42 tall.
        const auto c = juce::jmin (H, H * 35 / 100);
        g.drawText (getButtonText().toUpperCase(), 1, c / 10 + 1, W, c - c / 10,
                    juce::Justification::centred, true);
        iconTop = c + 1;
        iconHeight = H - c;
    }

    if (icon != nullptr)
    {
        // Recolours in place, swapping the colour of the previous paint for the current one.
        icon->replaceColour (lastIconColour, content);
        lastIconColour = content;

        // The margins follow the scale, but never shrink below 0.167 of their size at scale 1.
        const auto u = juce::jlimit (0.167f, 1.0f, scale);
        const auto m = (showText ? 6.0f : 10.0f) * u;
        const juce::Rectangle<float> area (1.0f + 10.0f * u, (float) iconTop + m,
                                           juce::jmax (0.0f, (float) W - 20.0f * u),
                                           juce::jmax (0.0f, (float) iconHeight - 2.0f * m));

        icon->drawWithin (g, area, juce::RectanglePlacement::centred, 1.0f);
    }
}
