/*
 * Checks the scope's fading-trace gradient against a table of expected stops, then paints a scope
 * and a scope button off-screen and samples pixels at fixed points. The scope is painted through
 * widgettest::paintOf, and the button through the fixture's paint, which calls paintButton
 * directly. Each test sets the public fields it needs (path, write index, toggle state) before
 * painting.
 */
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "controls/ModScope.h"
#include "controls/ScopeWithButton.h"

namespace
{
// A flat path across the whole width at height y, used as the trace in every test below.
juce::Path line (float width, float y)
{
    juce::Path p;
    p.startNewSubPath (0.0f, y);
    p.lineTo (width, y);
    return p;
}

// One expected gradient stop: a position from 0 to 1 and an 8-bit alpha for the trace colour.
struct Stop
{
    double position;
    int alpha;
};

struct TraceCase
{
    const char* name;
    int historySize, writeIndex;
    std::vector<Stop> stops;
};

// L = 150 throughout; the stops are the gradient's, left to right.
const TraceCase traceCases[] {
    { "write position at the left edge", 150, 0, { { 0.0, 0 }, { 1.0, 255 } } },
    { "write position at the last index", 150, 149, { { 0.0, 0 }, { 1.0, 255 } } },
    { "write position in the middle", 150, 75, { { 0.0, 127 }, { 74.0 / 149.0, 255 }, { 75.0 / 149.0, 0 }, { 1.0, 127 } } },
    { "just past the left edge", 150, 1, { { 0.0, 255 }, { 1.0 / 149.0, 0 }, { 1.0, 253 } } },
    { "the processor's 3000-entry ring", 3000, 1000, { { 0.0, 183 }, { 849.0 / 2999.0, 255 }, { 850.0 / 2999.0, 0 }, { 1.0, 183 } } },
    { "a ring shorter than the length wraps", 100, 10, { { 0.0, 100 }, { 59.0 / 99.0, 255 }, { 60.0 / 99.0, 0 }, { 1.0, 100 } } },
};
} // namespace

TEST (FadingTrace, GradientAtTheWritePosition)
{
    const juce::Colour c (0xffb61a0a);

    for (const auto& t : traceCases)
    {
        SCOPED_TRACE (t.name);
        // The last ring index is passed twice, once as an int and once as a float; the width and
        // the 150 stay fixed across all cases.
        const auto g = ModScope::makeTraceGradient (150.0f, c, 150, t.historySize, t.writeIndex, t.historySize - 1,
                                                    (float) (t.historySize - 1));
        EXPECT_EQ (g.point1, juce::Point<float> (0.0f, 0.0f));
        EXPECT_EQ (g.point2, juce::Point<float> (150.0f, 0.0f));
        EXPECT_FALSE (g.isRadial);
        // ASSERT rather than EXPECT, so the loop below never reads past the end of t.stops.
        ASSERT_EQ (g.getNumColours(), (int) t.stops.size());

        for (int i = 0; i < g.getNumColours(); ++i)
        {
            // Positions such as 74 / 149 are not exact in floating point, hence the tolerance
            // rather than equality.
            EXPECT_NEAR (g.getColourPosition (i), t.stops[(size_t) i].position, 1e-9) << "stop " << i;
            EXPECT_EQ (g.getColour (i), c.withAlpha ((juce::uint8) t.stops[(size_t) i].alpha)) << "stop " << i;
        }
    }
}

TEST (ModScope, TraceIsOpaqueLeftOfTheWritePositionAndClearRightOfIt)
{
    ModScope scope;
    scope.setSize (150, 20);
    scope.path = line (150.0f, 10.0f);
    const auto colour = scope.colour;

    // With the write index in the middle of a 150 px scope, column 72 lies just left of it and
    // should be strong, while column 77 lies just right of it and should be nearly clear.
    scope.writeIndex = 75;
    auto image = widgettest::paintOf (scope);
    EXPECT_GT (widgettest::strongestInColumn (image, 72, 0, 19).getAlpha(), 170);
    EXPECT_LT (widgettest::strongestInColumn (image, 77, 0, 19).getAlpha(), 40);
    // Alpha is forced to full so only the hue is compared, because alpha varies along the fade.
    EXPECT_TRUE (widgettest::colourNear (widgettest::strongestInColumn (image, 72, 0, 19).withAlpha (1.0f), colour, 8));

    // At index 0 the gradient runs from alpha 0 at the left to full at the right, as in the first
    // trace case, so column 4 is faint and column 145 strong.
    scope.writeIndex = 0;
    image = widgettest::paintOf (scope);
    EXPECT_LT (widgettest::strongestInColumn (image, 4, 0, 19).getAlpha(), 25);
    EXPECT_GT (widgettest::strongestInColumn (image, 145, 0, 19).getAlpha(), 170);
    EXPECT_EQ (scope.colour, colour) << "the trace colour is used as a copy";

    // The glow strokes widen the trace beyond its 1.5 px line.
    EXPECT_GT (image.getPixelAt (145, 12).getAlpha(), 0);
}

TEST (ModScope, BackgroundOnlyWhenNotTransparent)
{
    ModScope scope;
    scope.setSize (60, 30);
    // A default scope leaves the centre pixel fully transparent.
    EXPECT_EQ (widgettest::paintOf (scope).getPixelAt (30, 15).getAlpha(), 0);

    scope.transparentBackground = false;
    // A tolerance of 0 demands exact black.
    EXPECT_TRUE (widgettest::colourNear (widgettest::paintOf (scope).getPixelAt (30, 15), juce::Colours::black, 0));
}

namespace
{
// A 200 x 40 button whose trace runs along y 35, below the centre where the text sits.
struct SourceButton : ::testing::Test
{
    ScopeWithButton button;

    SourceButton()
    {
        button.setButtonText ("LFO");
        button.setSize (200, 40);
        button.path = line (200.0f, 35.0f);
    }

    juce::Image paint (bool on)
    {
        // dontSendNotification changes the state without notifying any listener.
        button.setToggleState (on, juce::dontSendNotification);
        juce::Image image (juce::Image::ARGB, 200, 40, true);
        juce::Graphics g (image);
        button.paintButton (g, false, false);
        return image;
    }
};

// Brightness of grey text as the largest green channel in the area; the right and bottom edges are
// exclusive, and an empty area gives 0.
int brightestGrey (const juce::Image& image, juce::Rectangle<int> area)
{
    int best = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            best = juce::jmax (best, (int) image.getPixelAt (x, y).getGreen());
    return best;
}
} // namespace

TEST_F (SourceButton, ColoursAndGlow)
{
    EXPECT_EQ (button.glowColour, juce::Colour (0xffef4809));
    // The glow is radial, centred on the button's middle, with a radius reaching the right edge
    // (100 px).
    EXPECT_EQ (button.glowGradient.point1, juce::Point<float> (100.0f, 20.0f));
    EXPECT_EQ (button.glowGradient.point2, juce::Point<float> (200.0f, 20.0f));
    EXPECT_TRUE (button.glowGradient.isRadial);
    EXPECT_EQ (button.glowGradient.getColourAtPosition (0.0), juce::Colour (0xffef4809).withAlpha ((juce::uint8) 0x1a));
}

TEST_F (SourceButton, OffDrawsGreyOnTheDarkBackground)
{
    const auto image = paint (false);
    // Pixel (100, 3) is near the top, clear of both the text and the trace, so it shows the
    // background.
    EXPECT_TRUE (widgettest::colourNear (image.getPixelAt (100, 3), juce::Colour (0xf00e0d0d), 2));

    const auto trace = image.getPixelAt (196, 35);
    // Red close to blue marks the off trace as grey.
    EXPECT_NEAR (trace.getRed(), trace.getBlue(), 4);
    EXPECT_GT (trace.getRed(), 0x30);

    // This area covers the centre of the button, where the label text is drawn.
    EXPECT_NEAR (brightestGrey (image, { 70, 8, 60, 24 }), 0xa4, 8);
    EXPECT_TRUE (widgettest::colourNear (image.getPixelAt (100, 0), juce::Colour (0xf00e0d0d), 2)) << "no outline";
}

TEST_F (SourceButton, OnGlowsWithTheAccentTraceLighterTextAndOutline)
{
    const auto off = paint (false);
    const auto image = paint (true);

    // Compared with the off picture, red rises near the centre; near the left edge it stays within
    // 3, because the radial glow has faded out there.
    EXPECT_GT (image.getPixelAt (100, 3).getRed(), off.getPixelAt (100, 3).getRed() + 10) << "the glow";
    EXPECT_NEAR (image.getPixelAt (2, 3).getRed(), off.getPixelAt (2, 3).getRed(), 3) << "the glow fades out at the edges";

    const auto trace = image.getPixelAt (196, 35);
    EXPECT_GT (trace.getRed(), 0xc0);
    // Green under half of red shows the trace takes the accent colour, not grey.
    EXPECT_LT (trace.getGreen(), trace.getRed() / 2);

    EXPECT_NEAR (brightestGrey (image, { 70, 8, 60, 24 }), 0xd3, 8);
    EXPECT_GT (image.getPixelAt (100, 0).getRed(), off.getPixelAt (100, 0).getRed() + 4) << "the outline";
}

TEST_F (SourceButton, EmptyPathDrawsNoTrace)
{
    // With no path and no text, the pixel where the trace ran shows the background.
    button.path.clear();
    button.setButtonText ({});
    const auto image = paint (false);
    EXPECT_TRUE (widgettest::colourNear (image.getPixelAt (196, 35), juce::Colour (0xf00e0d0d), 2));
}
