// The about screen's splash: a dark panel in the displays' colours, with an overdriven wave
// glowing in the accent orange-red across its foot, under the logo, title and credit lines.

#include "ArtworkGrain.h"

namespace
{
const juce::Colour panelTop { 0xff1f1f23 };
const juce::Colour panelBottom { 0xff0d0d0f };
const juce::Colour accentOrange { 0xfff75709 };
const juce::Colour accentRed { 0xffdb1c09 };

// One period of a driven sine, squashed the way the distortion stage squashes it.
float drivenWave (float phase, float drive)
{
    const auto x = std::sin (phase);
    return std::tanh (drive * x) / std::tanh (drive);
}

juce::Path wavePath (float left, float right, float centreY, float amplitude, float cycles, float drive, float phase)
{
    juce::Path path;
    const auto width = right - left;

    for (int i = 0; i <= 1200; ++i)
    {
        const auto t = (float) i / 1200.0f;
        // The wave swells in the middle and dies away at both ends.
        const auto envelope = std::pow (std::sin (juce::MathConstants<float>::pi * t), 1.6f);
        const auto y =
            centreY - amplitude * envelope * drivenWave (phase + juce::MathConstants<float>::twoPi * cycles * t, drive);
        const auto x = left + width * t;

        if (i == 0)
            path.startNewSubPath (x, y);
        else
            path.lineTo (x, y);
    }

    return path;
}

void drawGlowingStroke (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float width)
{
    // Wide faint strokes under a narrow bright one read as light.
    for (const auto& [w, alpha] : std::initializer_list<std::pair<float, float>> {
             { 18.0f, 0.04f }, { 10.0f, 0.07f }, { 5.0f, 0.16f }, { 2.4f, 0.55f } })
    {
        g.setColour (colour.withAlpha (alpha));
        g.strokePath (path,
                      juce::PathStrokeType (w * width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    g.setColour (colour.brighter (0.35f).withAlpha (0.95f));
    g.strokePath (path,
                  juce::PathStrokeType (1.1f * width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace

ZOLT_ARTWORK (aboutSplash, "about_splash.png")
{
    constexpr int width = 1280;
    constexpr int height = 720;
    juce::Image image (juce::Image::RGB, width, height, true);
    juce::Graphics g (image);

    g.setGradientFill (juce::ColourGradient (panelTop, 0.0f, 0.0f, panelBottom, 0.0f, (float) height, false));
    g.fillAll();

    // Heat rising from the foot of the panel, off centre.
    {
        juce::ColourGradient heat (accentRed.withAlpha (0.42f), 900.0f, 760.0f, accentRed.withAlpha (0.0f), 900.0f,
                                   250.0f, true);
        heat.addColour (0.35, accentOrange.withAlpha (0.12f));
        g.setGradientFill (heat);
        g.fillRect (0, 0, width, height);

        juce::ColourGradient ember (accentOrange.withAlpha (0.18f), 220.0f, 780.0f, accentOrange.withAlpha (0.0f),
                                    220.0f, 420.0f, true);
        g.setGradientFill (ember);
        g.fillRect (0, 0, width, height);
    }

    // The displays' measuring grid, faint, fading towards the top.
    for (int x = 40; x < width; x += 40)
    {
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.0f), 0.0f, 0.0f,
                                                 juce::Colours::white.withAlpha (0.045f), 0.0f, (float) height, false));
        g.fillRect ((float) x, 0.0f, 1.0f, (float) height);
    }
    for (int y = 40; y < height; y += 40)
    {
        g.setColour (juce::Colours::white.withAlpha (0.008f + 0.04f * (float) y / (float) height));
        g.fillRect (0.0f, (float) y, (float) width, 1.0f);
    }

    // Three passes of the wave, from gently driven to hard clipped, across the foot. Glow included,
    // they keep below the credit lines, which the about screen sets between y 447 and 616 of this
    // picture (the span moves a little with the window's size, its margins being whole pixels).
    drawGlowingStroke (g, wavePath (-40.0f, 1320.0f, 672.0f, 22.0f, 5.5f, 1.2f, 0.4f), accentRed.withAlpha (0.7f),
                       0.8f);
    drawGlowingStroke (g, wavePath (-40.0f, 1320.0f, 670.0f, 28.0f, 7.0f, 3.0f, 1.3f), accentRed, 1.0f);
    drawGlowingStroke (g, wavePath (-40.0f, 1320.0f, 668.0f, 32.0f, 9.0f, 9.0f, 2.1f), accentOrange, 1.25f);

    // A thin accent rule under the title's place, as on the product's panels.
    {
        juce::ColourGradient rule (accentOrange.withAlpha (0.0f), 300.0f, 0.0f, accentOrange.withAlpha (0.0f), 980.0f,
                                   0.0f, false);
        rule.addColour (0.5, accentOrange.withAlpha (0.85f));
        g.setGradientFill (rule);
        g.fillRect (300.0f, 360.0f, 680.0f, 2.0f);
    }

    // A vignette keeps the edges dark and the middle, where the logo sits, calm.
    {
        juce::ColourGradient vignette (juce::Colours::black.withAlpha (0.0f), 640.0f, 330.0f,
                                       juce::Colours::black.withAlpha (0.55f), 0.0f, -120.0f, true);
        g.setGradientFill (vignette);
        g.fillAll();
    }

    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.drawRect (0, 0, width, height, 2);

    artwork::addGrain (image, 0x5ca1ab1e, 0.045f);

    return image;
}
