/*
 * Paints IconButton and GradientBackground into off-screen snapshots and reads single pixels to
 * check colours, outlines and where the icon lands. Button94 is an IconButton with the caption
 * "Clear" and a solid square icon, so any pixel inside the icon shows the colour the button drew
 * it in. Toggle and button state are set directly before each snapshot, and no mouse events are
 * sent.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "controls/GradientBackground.h"
#include "controls/IconButton.h"

#include <cstring>

using controltest::near;

namespace
{
// A square icon drawn entirely in the given colour, so its middle shows the colour it is drawn in.
std::unique_ptr<juce::Drawable> squareIcon (const char* fill)
{
    // The rect fills the whole 24 x 24 viewBox, so the icon is one flat square.
    const auto svg = juce::String (R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)")
                   + R"(<rect x="0" y="0" width="24" height="24" fill=")" + fill + R"("/></svg>)";
    return juce::Drawable::createFromImageData (svg.toRawUTF8(), svg.getNumBytesAsUTF8());
}

struct Button94 : IconButton
{
    // #1A1A1D is the ink that IconButton recolours; passing another fill gives an icon the button
    // leaves as drawn.
    explicit Button94 (bool withText = true, const char* iconFill = "#1A1A1D") : IconButton ("Clear")
    {
        showText = withText;
        icon = squareIcon (iconFill);
        lastIconColour = onContent;
    }
};
} // namespace

TEST (IconButton, ColoursPerState)
{
    // 94 x 66: frame (1, 1, 92, 64); caption band 22 px; icon 30 px square centred at (47, 44).
    struct Case
    {
        const char* label;
        bool on;
        juce::Button::ButtonState state;
        juce::uint32 body, content;
        bool outline;
        bool accentOutline;
    };

    // For each mix of toggle state and mouse state: the body colour, the content colour, whether
    // the frame shows an outline, and whether that outline is the accent.
    const Case cases[] = {
        { "off", false, juce::Button::buttonNormal, 0x94141416, 0xff6a6a6c, true, false },
        { "off hovered", false, juce::Button::buttonOver, 0x94141416, 0xfff75709, true, true },
        { "on", true, juce::Button::buttonNormal, 0xfff75709, 0xff1a1a1d, false, false },
        { "on hovered", true, juce::Button::buttonOver, 0xfff75709, 0xff1a1a1d, true, false },
        { "pressed", false, juce::Button::buttonDown, 0xfff75709, 0xff1a1a1d, true, false },
    };

    for (const auto& c : cases)
    {
        Button94 button;
        EXPECT_EQ (button.getWidth(), 94);
        button.setToggleState (c.on, juce::dontSendNotification);
        button.setState (c.state);
        const auto image = controltest::snapshot (button);

        // (5, 60) lies in the body below the icon, (1, 33) on the frame's left edge, and (47, 44)
        // at the icon's centre.
        const auto body = image.getPixelAt (5, 60);
        const auto edge = image.getPixelAt (1, 33);
        EXPECT_TRUE (near (body, juce::Colour (c.body))) << c.label;
        EXPECT_TRUE (near (image.getPixelAt (47, 44), juce::Colour (c.content))) << c.label;
        // The edge counts as outlined when it differs from the body by more than 3 in some
        // channel.
        EXPECT_EQ (! near (edge, body, 3), c.outline) << c.label;

        if (c.accentOutline)
        {
            // An accent outline is told apart by its red exceeding its green by more than 40.
            EXPECT_GT (edge.getRed(), edge.getGreen() + 40) << c.label;
        }

        // lastIconColour must match the colour the icon was actually painted in.
        EXPECT_EQ (button.lastIconColour, juce::Colour (c.content)) << c.label;
    }
}

TEST (IconButton, IconAreaFollowsCaptionAndClampedScale)
{
    struct Case { bool text; float scale; int insideX; bool inside; };
    const Case cases[] = {
        // With the caption the icon fits (11, 29, 72, 30): 30 px wide from x 32.
        { true, 1.0f, 33, true }, { true, 1.0f, 30, false },
        // Without it, (11, 11, 72, 44): 44 px from x 25.
        { false, 1.0f, 26, true }, { false, 1.0f, 23, false }, { false, 3.0f, 23, false },
        // A scale below 0.167 is clamped: margins of 10 * 0.167, the icon 60.7 px from x 16.7.
        { false, 0.1f, 18, true }, { false, 0.1f, 15, false },
    };

    for (const auto& c : cases)
    {
        Button94 button (c.text);
        button.scale = c.scale;
        const auto image = controltest::snapshot (button);
        // A pixel counts as icon when it shows offContent, the colour of an untoggled, idle
        // button. For example, with the caption the 30 px square is centred in a 72 px wide area
        // from x 11, so it starts at 11 + 21 = 32.
        const auto isIcon = near (image.getPixelAt (c.insideX, 40), button.offContent);
        EXPECT_EQ (isIcon, c.inside) << c.text << " " << c.scale << " x " << c.insideX;
    }
}

TEST (IconButton, IconInAnotherColourKeepsItsColours)
{
    for (const auto state : { juce::Button::buttonNormal, juce::Button::buttonOver, juce::Button::buttonDown })
    {
        Button94 button (true, "#00FF00");
        button.setState (state);
        // In every state the green square stays green, since only the ink colour is replaced.
        EXPECT_TRUE (near (controltest::snapshot (button).getPixelAt (47, 44), juce::Colour (0xff00ff00))) << (int) state;
    }
}

TEST (GradientBackground, CornersAndOutline)
{
    struct Case { float corner; bool outline; bool cornerPainted; bool edgeIsOutline; };
    // Square corners leave the top-left pixel painted and rounded ones leave it clear; the white
    // outline makes the left edge light.
    const Case cases[] = {
        { 0.0f, false, true, false },
        { 0.0f, true, true, true },
        { 10.0f, false, false, false },
        { 10.0f, true, false, true },
    };

    for (const auto& c : cases)
    {
        GradientBackground panel (juce::Colour (0xff303030), juce::Colour (0xff101010));
        panel.cornerSize = c.corner;
        panel.drawOutline = c.outline;
        panel.outlineColour = juce::Colours::white;
        panel.setSize (100, 60);
        const auto image = controltest::snapshot (panel);

        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha() > 0xf0, c.cornerPainted) << c.corner << c.outline;
        EXPECT_EQ (image.getPixelAt (0, 30).getRed() > 0x80, c.edgeIsOutline) << c.corner << c.outline;
        // The centre stays dark, between the two given colours and far below the white outline.
        EXPECT_LT (image.getPixelAt (50, 30).getRed(), 0x40);
        // Lighter at the top than at the bottom.
        EXPECT_GT (image.getPixelAt (50, 2).getRed(), image.getPixelAt (50, 57).getRed());
    }
}

TEST (GradientBackground, PaintsNothingBeforeItsFirstLayout)
{
    GradientBackground panel (juce::Colours::white, juce::Colours::white);
    // bounds stays empty until a layout gives the panel a size.
    EXPECT_TRUE (panel.bounds.isEmpty());

    juce::Image image (juce::Image::ARGB, 10, 10, true);
    juce::Graphics g (image);
    // paint is called directly on a panel that was never laid out, and with empty bounds it must
    // draw nothing.
    panel.paint (g);
    EXPECT_TRUE (controltest::isBlank (image));
}
