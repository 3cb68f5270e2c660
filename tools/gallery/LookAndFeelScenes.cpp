/*
 * Pictures the shared MainLnF's own drawing (tooltip, corner resizer, text buttons, sliders and
 * fonts) at UI scale 1 and 2, plus one slider drawn by AltLnF. Look-and-feel methods called
 * directly go through Shots::draw into a picture of the size they need. Stock JUCE components go
 * through Shots::render and use the default look-and-feel.
 */
#include "GalleryScene.h"

#include "controls/AltLnF.h"
#include "controls/MainLnF.h"

namespace
{
MainLnF& mainLnF()
{
    // A dynamic_cast to a reference throws std::bad_cast when the default look-and-feel is not a
    // MainLnF.
    return dynamic_cast<MainLnF&> (juce::LookAndFeel::getDefaultLookAndFeel());
}
} // namespace

ZOLT_GALLERY_SCENE (LookAndFeel)
{
    for (const auto s : { 1.0f, 2.0f })
    {
        const auto suffix = "-x" + juce::String ((int) s);
        // The scale is set before the tooltip bounds are measured, so both the measurement and the
        // drawing follow it.
        shots.setUiScale (s);
        auto& lnf = mainLnF();

        const juce::String tip ("MIX :  blends between the clean input signal and the distorted signal.");
        // The 2000-pixel parent area keeps the bounds from being clipped; the returned size sets
        // the picture's size.
        const auto bounds = lnf.getTooltipBounds (tip, {}, { 0, 0, 2000, 2000 });
        shots.draw ("tooltip" + suffix, bounds.getWidth(), bounds.getHeight(),
                    [&] (juce::Graphics& g) { lnf.drawTooltip (g, tip, bounds.getWidth(), bounds.getHeight()); });

        // 20 pixels at scale 1 and 40 at scale 2.
        const auto side = juce::roundToInt (20.0f * s);
        shots.draw ("corner-resizer" + suffix, side, side,
                    [&] (juce::Graphics& g) { lnf.drawCornerResizer (g, side, side, false, false); });

        for (const auto hovered : { false, true })
        {
            juce::TextButton button ("Save");
            button.setSize (juce::roundToInt (80.0f * s), juce::roundToInt (26.0f * s));
            button.setState (hovered ? juce::Button::buttonOver : juce::Button::buttonNormal);
            shots.render (juce::String (hovered ? "text-button-hovered" : "text-button") + suffix, button);
        }

        juce::Slider linear (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
        linear.setRange (-1.0, 1.0);
        linear.setValue (0.6);
        linear.setSize (juce::roundToInt (160.0f * s), juce::roundToInt (16.0f * s));
        shots.render ("linear-slider" + suffix, linear);

        juce::Slider round (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
        round.setRange (0.0, 1.0);
        round.setValue (0.3);
        round.setSize (juce::roundToInt (60.0f * s), juce::roundToInt (60.0f * s));
        shots.render ("round-slider" + suffix, round);

        // The label only supplies the picture's size; its own text is never drawn.
        juce::Label fonts ({}, "Regular");
        fonts.setSize (juce::roundToInt (240.0f * s), juce::roundToInt (80.0f * s));
        shots.draw ("fonts" + suffix, fonts.getWidth(), fonts.getHeight(), [&] (juce::Graphics& g)
        {
            const auto h = 20.0f * s;
            g.setColour (juce::Colour (0xffa4a4a4));
            g.setFont (juce::Font (h));
            g.drawText ("Regular 0123", 4, 0, fonts.getWidth(), (int) h + 4, juce::Justification::centredLeft);
            g.setFont (juce::Font (h, juce::Font::bold));
            g.drawText ("BOLD MEDIUM 0123", 4, (int) h + 4, fonts.getWidth(), (int) h + 4, juce::Justification::centredLeft);
            // Each row is h + 4 tall: at scale 2, h is 40, so the rows start at 0, 44 and 88
            // within the 160-pixel height.
            g.setFont (juce::Font ("tall", h, juce::Font::plain));
            g.drawText ("TALL CONDENSED 0123", 4, 2 * ((int) h + 4), fonts.getWidth(), (int) h + 4, juce::Justification::centredLeft);
        });
    }

    // Restored before the AltLnF picture, which is taken once at scale 1.
    shots.setUiScale (1.0f);

    AltLnF alt;
    juce::Slider handle (juce::Slider::RotaryHorizontalDrag, juce::Slider::NoTextBox);
    handle.setLookAndFeel (&alt);
    handle.setRange (0.0, 1.0);
    handle.setValue (0.7);
    handle.setSize (160, 20);
    shots.render ("alt-handle", handle);
    // Cleared before the scope ends, so the slider no longer points at alt.
    handle.setLookAndFeel (nullptr);
}
