// The save window's box: a dark panel with a lit edge, a title bar and the accent orange-red
// rule of the displays under it.

#include "ArtworkGrain.h"

namespace
{
const juce::Colour panelTop { 0xff26262b };
const juce::Colour panelBottom { 0xff111113 };
const juce::Colour accentOrange { 0xfff75709 };
const juce::Colour accentRed { 0xffdb1c09 };
} // namespace

ZOLT_ARTWORK (saveWindow, "save_window.png")
{
    constexpr int width = 300;
    constexpr int height = 202;
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);

    const auto box = juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height);
    const auto inner = box.reduced (1.0f);
    constexpr float corner = 6.0f;

    g.setGradientFill (juce::ColourGradient (panelTop, 0.0f, 0.0f, panelBottom, 0.0f, (float) height, false));
    g.fillRoundedRectangle (box, corner);

    // The title bar: a shade lighter, with the accent rule below it.
    {
        juce::Graphics::ScopedSaveState state (g);
        juce::Path clip;
        clip.addRoundedRectangle (inner, corner - 1.0f);
        g.reduceClipRegion (clip);

        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff303036), 0.0f, 0.0f, juce::Colour (0xff222226), 0.0f,
                                                 27.0f, false));
        g.fillRect (0.0f, 0.0f, (float) width, 27.0f);

        juce::ColourGradient rule (accentRed, 0.0f, 0.0f, accentOrange.withAlpha (0.0f), (float) width, 0.0f, false);
        rule.addColour (0.45, accentOrange);
        g.setGradientFill (rule);
        g.fillRect (0.0f, 27.0f, (float) width, 1.5f);

        // The rule's light falling on the panel below it.
        juce::ColourGradient spill (accentOrange.withAlpha (0.16f), 60.0f, 28.0f, accentOrange.withAlpha (0.0f), 60.0f,
                                    110.0f, true);
        g.setGradientFill (spill);
        g.fillRect (0.0f, 28.5f, (float) width, 100.0f);

        // A faint glow from the foot, where the warning appears.
        juce::ColourGradient foot (accentRed.withAlpha (0.10f), 150.0f, 230.0f, accentRed.withAlpha (0.0f), 150.0f,
                                   120.0f, true);
        g.setGradientFill (foot);
        g.fillRect (box);

        // The displays' grid, barely there.
        g.setColour (juce::Colours::white.withAlpha (0.022f));
        for (int x = 10; x < width; x += 10)
            g.fillRect ((float) x, 28.5f, 1.0f, (float) height);
        for (int y = 38; y < height; y += 10)
            g.fillRect (0.0f, (float) y, (float) width, 1.0f);
    }

    // A lit top edge over a darker rim.
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.drawRoundedRectangle (box.reduced (0.5f), corner, 1.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.22f), 0.0f, 0.0f,
                                             juce::Colours::white.withAlpha (0.03f), 0.0f, (float) height, false));
    g.drawRoundedRectangle (box.reduced (1.5f), corner - 1.0f, 1.0f);

    artwork::addGrain (image, 0x5a7e0b0c, 0.04f);

    return image;
}
