/*
 * Pictures IconButton in its toggle and mouse states, and GradientBackground in three fill and
 * outline variants. Each IconButton case goes through shootButton, which builds a fresh button at
 * scale 1 and 2, scales its size and font to match and hands it to Shots::render. The
 * GradientBackground panels are built and rendered inline.
 */
#include "GalleryScene.h"

#include "controls/GradientBackground.h"
#include "controls/IconButton.h"

#include <cstring>

namespace
{
// A plain icon in the system's icon colour: a triangle over a bar.
constexpr const char* sampleIcon =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
    R"(<path d="M4 16 L12 4 L20 16 Z" fill="#1A1A1D"/><rect x="4" y="18" width="16" height="2" fill="#1A1A1D"/>)"
    R"(</svg>)";

// Each call writes two pictures, one with the -x1 suffix and one with -x2, so the seven calls
// below give fourteen files.
void shootButton (gallery::Shots& shots, const juce::String& name, juce::Button::ButtonState state, bool on,
                  bool showText, bool withIcon)
{
    for (const auto s : { 1.0f, 2.0f })
    {
        IconButton button ("Clear");
        button.showText = showText;
        button.scale = s;
        button.font = juce::Font (14.0f * s);

        if (withIcon)
        {
            // The SVG text is parsed anew for each button; strlen leaves out the terminating null.
            button.icon = juce::Drawable::createFromImageData (sampleIcon, std::strlen (sampleIcon));
            button.lastIconColour = button.onContent;
        }

        button.setToggleState (on, juce::dontSendNotification);
        // The mouse state is forced directly, since no mouse ever reaches the off-screen button.
        // The toggle state is set before it.
        button.setState (state);
        // 94×66 at scale 1 and 188×132 at scale 2.
        button.setSize (juce::roundToInt (94.0f * s), juce::roundToInt (66.0f * s));
        shots.render (name + "-x" + juce::String ((int) s), button);
    }
}
} // namespace

ZOLT_GALLERY_SCENE (IconButton)
{
    using State = juce::Button::ButtonState;
    shootButton (shots, "off", State::buttonNormal, false, true, true);
    shootButton (shots, "off-hovered", State::buttonOver, false, true, true);
    shootButton (shots, "on", State::buttonNormal, true, true, true);
    shootButton (shots, "on-hovered", State::buttonOver, true, true, true);
    shootButton (shots, "down", State::buttonDown, false, true, true);
    shootButton (shots, "icon-only", State::buttonNormal, false, false, true);
    shootButton (shots, "caption-only", State::buttonNormal, false, true, false);
}

ZOLT_GALLERY_SCENE (GradientBackground)
{
    {
        // Each variant builds its own panel in its own block, so no setting carries over into the
        // next picture.
        GradientBackground panel (juce::Colour (0xff2a2a2e), juce::Colour (0xff0d0d0f));
        panel.setSize (200, 120);
        shots.render ("radial-square", panel);
    }
    {
        GradientBackground panel (juce::Colour (0xff2a2a2e), juce::Colour (0xff0d0d0f));
        panel.cornerSize = 8.0f;
        panel.drawOutline = true;
        panel.outlineColour = juce::Colour (0xff3a3a3e);
        panel.setSize (200, 120);
        shots.render ("radial-rounded-outline", panel);
    }
    {
        GradientBackground panel (juce::Colour (0xff2a2a2e), juce::Colour (0xff0d0d0f));
        // Switching off isRadial gives the linear variant; cornerSize keeps its default here.
        panel.isRadial = false;
        panel.drawOutline = true;
        panel.outlineColour = juce::Colour (0xfff75709);
        panel.setSize (200, 120);
        shots.render ("linear-square-outline", panel);
    }
}
