// The editor window's pictures put together as the window shows them: the backdrop, the page tabs
// at the main panel's edge, both logos, the title, the DRIVE knob and the knob row for scale, and
// the grain over everything, expanded and collapsed, with close-ups of the tabs and the logo.

#include "GalleryScene.h"

#include "controls/BigKnob.h"
#include "controls/BigKnobBG.h"
#include "controls/MainKnob.h"

#if ZOLT_HAS_BINARY_DATA
 #include <BinaryData.h>

namespace
{
constexpr int fullWidth = 1287;
constexpr int collapsedWidth = 548;
constexpr int designHeight = 653;
constexpr int tabX = 522;
// Top edges of the three tab pictures, all drawn at x = tabX.
constexpr int tabY[] { 32, 117, 192 };

// Decodes the embedded image again at every call.
juce::Image picture (const void* data, int size) { return juce::ImageFileFormat::loadFrom (data, (size_t) size); }

// The pictures of tab i in its states normal, hover and active.
juce::Image tabPicture (int tab, int state)
{
    using namespace BinaryData;
    // Rows are the tabs modules, shape and mod; columns are the states normal, hover and active.
    // Both indices must be 0 to 2, as nothing checks them.
    const std::array<std::array<std::pair<const char*, int>, 3>, 3> all { {
        { { { modules_normal_png, modules_normal_pngSize },
            { modules_hover_png, modules_hover_pngSize },
            { modules_active_png, modules_active_pngSize } } },
        { { { shape_normal_png, shape_normal_pngSize },
            { shape_hover_png, shape_hover_pngSize },
            { shape_active_png, shape_active_pngSize } } },
        { { { mod_normal_png, mod_normal_pngSize },
            { mod_hover_png, mod_hover_pngSize },
            { mod_active_png, mod_active_pngSize } } },
    } };
    const auto& [data, size] = all[(size_t) tab][(size_t) state];
    return picture (data, size);
}

class Window : public juce::Component
{
public:
    Window (PluginParameters& params, bool expandedView, std::array<int, 3> tabStates)
        : expanded (expandedView), states (tabStates), movement (*params.movement), tone (*params.tone),
          mix (*params.mix)
    {
        drive.setName ("DRIVE");
        driveAttachment = std::make_unique<juce::SliderParameterAttachment> (*params.drive, drive);
        // Fixed display and modulation values, so every shot shows the same DRIVE ring whatever
        // the parameter holds.
        drive.displayValue = 0.55f;
        drive.modRangeStart = 0.45f;
        drive.modRangeEnd = 0.8f;

        for (auto* c : std::initializer_list<juce::Component*> { &driveRing, &drive, &movement, &tone, &mix })
            addAndMakeVisible (c);

        setSize (expanded ? fullWidth : collapsedWidth, designHeight);

        // The main panel's layout at scale 1, as the panel lays itself out.
        driveRing.setBounds (182, 117, 184, 184);
        drive.setBounds (182, 117, 184, 184);
        int x = 54;

        for (auto* knob : { &movement, &tone, &mix })
        {
            knob->setFontSize (16.0f);
            // Tone sits at y 327 and the other two are lifted 133 / 4 = 33 pixels; x steps by 146,
            // so the knobs start at 60, 206 and 352.
            const auto lift = knob == &tone ? 0 : 133 / 4;
            knob->setBounds (x + 6, 327 - lift, 133, 133);
            x += 146;
        }
    }

    void paint (juce::Graphics& g) override
    {
        // Drawn unscaled at the origin, in both widths.
        g.drawImageAt (picture (BinaryData::background_png, BinaryData::background_pngSize), 0, 0);

        // Each logo is drawn only if its SVG data parses into a drawable.
        if (auto logo = juce::Drawable::createFromImageData (BinaryData::Product_Logo_svg, BinaryData::Product_Logo_svgSize))
            logo->drawWithin (g, { 10.0f, 54.0f, 528.0f, 43.0f }, juce::RectanglePlacement::centred, 1.0f);

        if (auto logo = juce::Drawable::createFromImageData (BinaryData::Maker_Logo_svg, BinaryData::Maker_Logo_svgSize))
            logo->drawWithin (g, { 0.0f, 628.0f, (float) getWidth(), 20.0f }, juce::RectanglePlacement::centred, 1.0f);

        if (expanded)
        {
            g.setColour (juce::Colour (0xff828282));
            g.setFont (juce::Font ("tall", 16.0f, juce::Font::bold).withExtraKerningFactor (0.125f));
            // The title appears only in the expanded view, across x 551 to 1285.
            g.drawText ("ZOLT  |  SKERVAN", juce::Rectangle<int> (551, 0, 734, 32), juce::Justification::centred);
        }
    }

    void paintOverChildren (juce::Graphics& g) override
    {
        // Tabs are painted over the child knobs, and the grain after them at 8.5% opacity, so it
        // covers every layer.
        for (int i = 0; i < 3; ++i)
            g.drawImageAt (tabPicture (i, states[(size_t) i]), tabX, tabY[i]);

        g.setOpacity (0.085f);
        g.drawImageAt (picture (BinaryData::grain_overlay_png, BinaryData::grain_overlay_pngSize), 0, 0);
    }

private:
    bool expanded;
    std::array<int, 3> states;
    BigKnobBG driveRing;
    BigKnob drive;
    std::unique_ptr<juce::SliderParameterAttachment> driveAttachment;
    MainKnob movement, tone, mix;
};

// A picture of part of the window, enlarged without smoothing, so single pixels can be judged.
juce::Image closeUp (juce::Component& window, juce::Rectangle<int> area, int zoom)
{
    // Starts cleared to transparent, so areas the window leaves unpainted stay empty in the
    // close-up.
    juce::Image whole (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
    {
        juce::Graphics g (whole);
        window.paintEntireComponent (g, true);
    }

    juce::Image large (juce::Image::ARGB, area.getWidth() * zoom, area.getHeight() * zoom, true);
    juce::Graphics g (large);
    // Low quality is nearest-neighbour scaling, so each source pixel becomes a sharp zoom x zoom
    // block.
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    // area must lie inside the window for the clipped image to cover it.
    g.drawImageTransformed (whole.getClippedImage (area), juce::AffineTransform::scale ((float) zoom));
    return large;
}
} // namespace

ZOLT_GALLERY_SCENE (WindowArtwork)
{
    // The values 0, 1 and 2 match the state columns of tabPicture.
    enum { normal, hover, active };

    Window expanded (shots.params, true, { active, normal, normal });
    shots.render ("expanded", expanded);

    Window hovered (shots.params, true, { normal, hover, active });
    shots.render ("expanded-mod-page-shape-hovered", hovered);

    Window collapsed (shots.params, false, { normal, normal, normal });
    shots.render ("collapsed", collapsed);

    for (const auto& [name, states] : { std::pair<const char*, std::array<int, 3>> { "tabs-modules", { active, normal, normal } },
                                        { "tabs-shape", { normal, active, hover } },
                                        { "tabs-mod", { hover, normal, active } } })
    {
        Window window (shots.params, true, states);
        // The region x 500 to 570 and y 20 to 280 takes in all three tabs at x 522; at zoom 4 the
        // shot is 280 x 1040.
        const auto image = closeUp (window, { 500, 20, 70, 260 }, 4);
        shots.draw (name, image.getWidth(), image.getHeight(), [&image] (juce::Graphics& g) { g.drawImageAt (image, 0, 0); });
    }

    // Reuses the first expanded window; the 170 x 35 strip becomes 680 x 140.
    const auto bottomBar = closeUp (expanded, { 560, 618, 170, 35 }, 4);
    shots.draw ("maker-logo", bottomBar.getWidth(), bottomBar.getHeight(),
                [&bottomBar] (juce::Graphics& g) { g.drawImageAt (bottomBar, 0, 0); });
}
#endif
