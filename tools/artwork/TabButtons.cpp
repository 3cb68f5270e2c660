// The three page tabs that hang at the main panel's right edge, in their normal, hover and active
// states. Stacked, each tab covers the lowest 12 pixels of the one above, so the tabs are cut on a
// slant through those 12 pixels: one tab's lower cut is exactly the next tab's upper cut and the
// three read as one segmented strip. The first tab meets the top bar flat, the last ends flat.

#include "Artwork.h"
#include "ProductFonts.h"

#include <vector>

namespace
{
constexpr float tabWidth = 26.0f;
constexpr float overlap = 12.0f;
constexpr float gap = 1.0f; // half the space left between two stacked tabs

enum class State
{
    normal,
    hover,
    active
};

struct Tab
{
    const char* name;
    int height;
    bool first;
    bool last;
};

const Tab modulesTab { "MODULES", 97, true, false };
const Tab shapeTab { "SHAPE", 87, false, false };
const Tab modTab { "MOD", 77, false, true };

struct Corner
{
    juce::Point<float> at;
    float radius;
};

// A closed polygon whose corners are rounded each by its own radius.
juce::Path roundedPolygon (const std::vector<Corner>& corners)
{
    juce::Path p;
    const auto n = corners.size();

    for (size_t i = 0; i < n; ++i)
    {
        const auto& c = corners[i];
        const auto before = corners[(i + n - 1) % n].at;
        const auto after = corners[(i + 1) % n].at;
        const auto in = c.at + (before - c.at) * juce::jmin (0.5f, c.radius / c.at.getDistanceFrom (before));
        const auto out = c.at + (after - c.at) * juce::jmin (0.5f, c.radius / c.at.getDistanceFrom (after));

        if (i == 0)
            p.startNewSubPath (in);
        else
            p.lineTo (in);

        p.quadraticTo (c.at, out);
    }

    p.closeSubPath();
    return p;
}

// Square where the strip meets the top bar and the panel's edge, softly rounded elsewhere.
juce::Path outline (const Tab& tab)
{
    const auto h = (float) tab.height;
    constexpr float cut = 2.0f, end = 3.5f;
    std::vector<Corner> corners;

    if (tab.first)
        corners.insert (corners.end(), { { { 0.0f, 0.0f }, 0.0f }, { { tabWidth, 0.0f }, 0.0f } });
    else
        corners.insert (corners.end(), { { { 0.0f, overlap + gap }, cut }, { { tabWidth, gap }, cut } });

    if (tab.last)
        corners.insert (corners.end(), { { { tabWidth, h }, 0.0f }, { { 0.0f, h }, end } });
    else
        corners.insert (corners.end(), { { { tabWidth, h - overlap - gap }, cut }, { { 0.0f, h - gap }, cut } });

    return roundedPolygon (corners);
}

// The middle of the tab's visible body along its centre line, where the name is centred.
float bodyCentreY (const Tab& tab)
{
    const auto top = tab.first ? 0.0f : overlap / 2.0f + gap;
    const auto bottom = tab.last ? (float) tab.height : (float) tab.height - overlap / 2.0f - gap;
    return (top + bottom) / 2.0f;
}

// The page's name, reading downwards with the letters' tops towards the page area.
juce::Path nameGlyphs (const Tab& tab)
{
    auto font = artwork::productFont ("Roboto-Medium.ttf", 11.5f);
    font.setExtraKerningFactor (0.16f);

    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, tab.name, 0.0f, 0.0f);

    // Centred on the letters' outlines, so the tracking after the last letter does not shift it.
    juce::Path text;
    glyphs.createPath (text);
    const auto box = text.getBounds();

    text.applyTransform (juce::AffineTransform::translation (-box.getCentreX(), -box.getCentreY())
                             .rotated (juce::MathConstants<float>::halfPi)
                             .translated (tabWidth / 2.0f, bodyCentreY (tab)));
    return text;
}

juce::Image drawTab (const Tab& tab, State state)
{
    juce::Image image (juce::Image::ARGB, (int) tabWidth, tab.height, true);
    juce::Graphics g (image);

    const auto shape = outline (tab);
    const auto h = (float) tab.height;

    juce::ColourGradient body;
    juce::Colour rim, ink;

    switch (state)
    {
        case State::normal:
            body = juce::ColourGradient::horizontal (juce::Colour (0xff18181b), 0.0f, juce::Colour (0xff202024), tabWidth);
            rim = juce::Colour (0x14ffffff);
            ink = juce::Colour (0xff6a6a6c);
            break;
        case State::hover:
            body = juce::ColourGradient::horizontal (juce::Colour (0xff242428), 0.0f, juce::Colour (0xff2e2e33), tabWidth);
            rim = juce::Colour (0x2affffff);
            ink = juce::Colour (0xffd2d2d2);
            break;
        case State::active:
            body = juce::ColourGradient::horizontal (juce::Colour (0xffc2180a), 0.0f, juce::Colour (0xfff75709), tabWidth);
            rim = juce::Colour (0x40ffd0a0);
            ink = juce::Colour (0xff1a1a1d);
            break;
    }

    g.setGradientFill (body);
    g.fillPath (shape);

    g.saveState();
    g.reduceClipRegion (shape);

    // Light from above and a darker lower end give the tab a little depth.
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0x12ffffff), 0.0f, juce::Colour (0x00ffffff),
                                                       h * 0.5f));
    g.fillPath (shape);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0x00000000), h * 0.5f, juce::Colour (0x30000000), h));
    g.fillPath (shape);

    g.setColour (rim);
    g.strokePath (shape, juce::PathStrokeType (2.0f));
    g.restoreState();

    g.setColour (ink);
    g.fillPath (nameGlyphs (tab));
    return image;
}
} // namespace

ZOLT_ARTWORK (modulesNormal, "modules_normal.png") { return drawTab (modulesTab, State::normal); }
ZOLT_ARTWORK (modulesHover, "modules_hover.png") { return drawTab (modulesTab, State::hover); }
ZOLT_ARTWORK (modulesActive, "modules_active.png") { return drawTab (modulesTab, State::active); }
ZOLT_ARTWORK (shapeNormal, "shape_normal.png") { return drawTab (shapeTab, State::normal); }
ZOLT_ARTWORK (shapeHover, "shape_hover.png") { return drawTab (shapeTab, State::hover); }
ZOLT_ARTWORK (shapeActive, "shape_active.png") { return drawTab (shapeTab, State::active); }
ZOLT_ARTWORK (modNormal, "mod_normal.png") { return drawTab (modTab, State::normal); }
ZOLT_ARTWORK (modHover, "mod_hover.png") { return drawTab (modTab, State::hover); }
ZOLT_ARTWORK (modActive, "mod_active.png") { return drawTab (modTab, State::active); }
