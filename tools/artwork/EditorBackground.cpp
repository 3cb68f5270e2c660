// The editor window's backdrop at its design size: top bar, main panel, page area and bottom bar.
// The collapsed window shows only the main panel's columns, so everything the left part needs
// (its lighting, its edges) is drawn within them and nothing spans the two halves but the bars.

#include "Artwork.h"

namespace
{
constexpr int width = 1287;
constexpr int height = 653;
constexpr int topBar = 32;
constexpr int bottomBar = 30;
constexpr int mainWidth = 548;

const juce::Rectangle<float> mainPanel { 0.0f, (float) topBar, (float) mainWidth, (float) (height - topBar - bottomBar) };
const juce::Rectangle<float> pageArea { 551.0f, (float) topBar, 734.0f, 582.0f };

// Where the DRIVE knob sits in the main panel; its light falls around it.
const juce::Point<float> driveCentre { 274.0f, 209.0f };

const juce::Colour accentRed { 0xffdb1c09 };
const juce::Colour accentOrange { 0xfff75709 };

void fillVertical (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour top, juce::Colour bottom)
{
    g.setGradientFill (juce::ColourGradient::vertical (top, area.getY(), bottom, area.getBottom()));
    g.fillRect (area);
}

void hairline (juce::Graphics& g, float y, float x0, float x1, juce::Colour colour)
{
    g.setColour (colour);
    g.fillRect (juce::Rectangle<float> (x0, y, x1 - x0, 1.0f));
}

// A horizontal line that fades out towards both ends.
void fadingLine (juce::Graphics& g, float y, float x0, float x1, juce::Colour colour, float thickness = 1.0f)
{
    juce::ColourGradient fade (colour.withAlpha (0.0f), x0, y, colour.withAlpha (0.0f), x1, y, false);
    fade.addColour (0.5, colour);
    g.setGradientFill (fade);
    g.fillRect (juce::Rectangle<float> (x0, y, x1 - x0, thickness));
}

// Darkens the rim of an area, so each panel reads as lit from its middle.
void vignette (juce::Graphics& g, juce::Rectangle<float> area, juce::Point<float> centre, float radius, float depth)
{
    juce::ColourGradient shade (juce::Colours::black.withAlpha (0.0f), centre.x, centre.y,
                                juce::Colours::black.withAlpha (depth), centre.x + radius, centre.y, true);
    shade.addColour (0.55, juce::Colours::black.withAlpha (0.0f));
    g.setGradientFill (shade);
    g.fillRect (area);
}

// A soft dark band along the inside of one edge: the panel above casts it.
void innerShadow (juce::Graphics& g, juce::Rectangle<float> band, bool fromTop, float depth)
{
    const auto dark = juce::Colours::black.withAlpha (depth);
    const auto clear = juce::Colours::black.withAlpha (0.0f);
    g.setGradientFill (fromTop ? juce::ColourGradient::vertical (dark, band.getY(), clear, band.getBottom())
                               : juce::ColourGradient::horizontal (dark, band.getX(), clear, band.getRight()));
    g.fillRect (band);
}

void drawTopBar (juce::Graphics& g)
{
    const juce::Rectangle<float> bar (0.0f, 0.0f, (float) width, (float) topBar);
    fillVertical (g, bar, juce::Colour (0xff202024), juce::Colour (0xff141417));
    hairline (g, 0.0f, 0.0f, (float) width, juce::Colour (0x0fffffff));
    hairline (g, (float) topBar - 1.0f, 0.0f, (float) width, juce::Colour (0xff09090b));

    // A seam where the preset bar ends and the title begins.
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0x00000000), 4.0f, juce::Colour (0xff0b0b0d), 16.0f));
    g.fillRect (juce::Rectangle<float> (549.0f, 4.0f, 1.0f, 24.0f));
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0x00ffffff), 4.0f, juce::Colour (0x12ffffff), 16.0f));
    g.fillRect (juce::Rectangle<float> (550.0f, 4.0f, 1.0f, 24.0f));

    // The one touch of the accent in the bar: a glowing line under the title.
    const auto titleCentre = pageArea.getCentreX();
    fadingLine (g, (float) topBar - 1.0f, titleCentre - 120.0f, titleCentre + 120.0f, accentRed.withAlpha (0.75f));
    fadingLine (g, (float) topBar - 2.0f, titleCentre - 70.0f, titleCentre + 70.0f, accentOrange.withAlpha (0.18f));
}

void drawMainPanel (juce::Graphics& g)
{
    const auto panel = mainPanel;

    juce::ColourGradient light (juce::Colour (0xff242428), driveCentre.x, driveCentre.y, juce::Colour (0xff161619),
                                driveCentre.x + 420.0f, driveCentre.y, true);
    light.addColour (0.45, juce::Colour (0xff1b1b1f));
    g.setGradientFill (light);
    g.fillRect (panel);

    // A faint warm cast around the DRIVE knob, where the waveform display glows.
    juce::ColourGradient warmth (accentRed.withAlpha (0.05f), driveCentre.x, driveCentre.y, accentRed.withAlpha (0.0f),
                                 driveCentre.x + 230.0f, driveCentre.y, true);
    g.setGradientFill (warmth);
    g.fillRect (panel);

    vignette (g, panel, panel.getCentre(), panel.getHeight() * 0.75f, 0.35f);
    innerShadow (g, panel.withHeight (10.0f), true, 0.45f);

    // Bevel: lit along the top and left, dark along the right where the page area begins.
    hairline (g, panel.getY(), 0.0f, panel.getRight(), juce::Colour (0x0cffffff));
    g.setColour (juce::Colour (0x0affffff));
    g.fillRect (juce::Rectangle<float> (0.0f, panel.getY(), 1.0f, panel.getHeight()));
    g.setColour (juce::Colour (0x66000000));
    g.fillRect (juce::Rectangle<float> (panel.getRight() - 1.0f, panel.getY(), 1.0f, panel.getHeight()));
}

void drawPageArea (juce::Graphics& g)
{
    // The frame around the page area: a darker chassis the page is set into.
    const juce::Rectangle<float> frame (mainPanel.getRight(), (float) topBar, (float) width - mainPanel.getRight(),
                                        mainPanel.getHeight());
    fillVertical (g, frame, juce::Colour (0xff0e0e10), juce::Colour (0xff0b0b0d));

    const auto page = pageArea;
    juce::Path shape;
    shape.addRoundedRectangle (page.getX(), page.getY(), page.getWidth(), page.getHeight(), 4.0f, 4.0f, false, false,
                               true, true);

    juce::ColourGradient fill (juce::Colour (0xff1e1e22), page.getCentreX(), page.getY() + page.getHeight() * 0.4f,
                               juce::Colour (0xff151518), page.getRight() + 80.0f, page.getBottom(), true);
    g.setGradientFill (fill);
    g.fillPath (shape);

    g.saveState();
    g.reduceClipRegion (shape);
    vignette (g, page, page.getCentre(), page.getWidth() * 0.62f, 0.22f);
    innerShadow (g, page.withHeight (12.0f), true, 0.5f);
    innerShadow (g, page.withWidth (6.0f), false, 0.35f);
    g.restoreState();

    // The page's rim: a thin light edge at the bottom, as if it stood slightly proud of the frame.
    g.setColour (juce::Colour (0x12ffffff));
    g.strokePath (shape, juce::PathStrokeType (1.0f), juce::AffineTransform::translation (0.0f, 0.5f));
    g.setColour (juce::Colour (0x80000000));
    g.fillRect (juce::Rectangle<float> (page.getX() - 1.0f, page.getY(), 1.0f, page.getHeight() - 4.0f));
}

// The gradients are dark and wide, so 8 bits show steps in them; a little noise hides the steps.
void dither (juce::Image& image)
{
    artwork::Noise noise (0x5eed0b9u);
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
        {
            const auto c = pixels.getPixelColour (x, y);
            const auto offset = (noise.nextFloat() + noise.nextFloat() - 1.0f) * 1.5f;
            const auto shift = [offset] (juce::uint8 v)
            { return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt ((float) v + offset)); };
            pixels.setPixelColour (x, y, juce::Colour (shift (c.getRed()), shift (c.getGreen()), shift (c.getBlue())));
        }
}

void drawBottomBar (juce::Graphics& g)
{
    const juce::Rectangle<float> bar (0.0f, (float) (height - bottomBar), (float) width, (float) bottomBar);
    fillVertical (g, bar, juce::Colour (0xff131316), juce::Colour (0xff0c0c0e));
    hairline (g, bar.getY(), 0.0f, (float) width, juce::Colour (0xff070708));
    hairline (g, bar.getY() + 1.0f, 0.0f, (float) width, juce::Colour (0x0affffff));
    hairline (g, (float) height - 1.0f, 0.0f, (float) width, juce::Colour (0xff060607));
}
} // namespace

ZOLT_ARTWORK (background, "background.png")
{
    juce::Image image (juce::Image::RGB, width, height, true);

    {
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff151518));
        drawPageArea (g);
        drawMainPanel (g);
        drawTopBar (g);
        drawBottomBar (g);
    }

    dither (image);
    return image;
}
