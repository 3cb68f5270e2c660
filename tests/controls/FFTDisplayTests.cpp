/*
 * Checks how FFTDisplay paints two spectrum paths, the input in slot 0 and the output in slot 1
 * drawn over it. It covers the colours and gradients prepared per slot, what a painted path looks
 * like pixel by pixel, and which rows repaintChanges marks when the paths change. Paths are
 * written straight into spectrumPaths and read back through paintOf, so no audio is involved.
 */
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "controls/FFTDisplay.h"

namespace
{
// A closed spectrum-like shape standing on the bottom edge.
juce::Path block (float left, float top, float right, float bottom)
{
    juce::Path p;
    p.startNewSubPath (left, bottom);
    p.lineTo (left, top);
    p.lineTo (right, top);
    p.lineTo (right, bottom);
    p.closeSubPath();
    return p;
}

struct Spectra : ::testing::Test
{
    FFTDisplay display;
    // 200 x 100 gives the gradients a 100 px height, so a pixel row's centre y + 0.5 divided by
    // 100 is its gradient position.
    Spectra() { display.setSize (200, 100); }
};
} // namespace

TEST_F (Spectra, GradientsFollowEachColourDownTheHeight)
{
    const juce::Colour colours[] { juce::Colour (0xfff75709), juce::Colour (0xffdb1c09) };

    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (display.colours[i], colours[i]);

        const auto& stroke = display.strokeGradients[i];
        // Both gradients run straight down from the top to the component's height.
        EXPECT_EQ (stroke.point1, juce::Point<float> (0.0f, 0.0f));
        EXPECT_EQ (stroke.point2, juce::Point<float> (0.0f, 100.0f));
        EXPECT_FALSE (stroke.isRadial);
        EXPECT_EQ (stroke.getColourAtPosition (0.0), colours[i]);
        EXPECT_EQ (stroke.getColourAtPosition (0.9), colours[i]);
        // The stroke stays opaque down to 0.9, then fades linearly to nothing at 1.0, so 0.95 sits
        // halfway at about 128.
        EXPECT_NEAR (stroke.getColourAtPosition (0.95).getAlpha(), 128, 2);
        EXPECT_EQ (stroke.getColourAtPosition (1.0).getAlpha(), 0);

        const auto& fill = display.fillGradients[i];
        EXPECT_EQ (fill.point2, juce::Point<float> (0.0f, 100.0f));
        EXPECT_EQ (fill.getColourAtPosition (0.0), colours[i].withAlpha ((juce::uint8) 0x80));
        EXPECT_EQ (fill.getColourAtPosition (1.0).getAlpha(), 0);
    }

    EXPECT_FLOAT_EQ (display.strokeType.getStrokeThickness(), 1.5f);
    EXPECT_EQ (display.strokeType.getJointStyle(), juce::PathStrokeType::curved);
    EXPECT_EQ (display.strokeType.getEndStyle(), juce::PathStrokeType::butt);
}

TEST_F (Spectra, EmptyPathsDrawNothing)
{
    const auto image = widgettest::paintOf (display);

    // Sampling every seventh pixel in both directions keeps the check quick while spreading it
    // over the whole area.
    for (int y = 0; y < 100; y += 7)
        for (int x = 0; x < 200; x += 7)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0);
}

TEST_F (Spectra, StrokeFadesInTheLastTenthAndTheFillFromHalfAlpha)
{
    display.spectrumPaths[0] = block (20.0f, 20.0f, 180.0f, 100.0f);
    const auto image = widgettest::paintOf (display);
    const juce::Colour input (0xfff75709);

    // The left edge's stroke covers three quarters of column 19, outside the fill.
    EXPECT_TRUE (widgettest::colourNear (image.getPixelAt (19, 50), input.withAlpha ((juce::uint8) 191), 8));
    // The 1.5 px stroke centred on x 20 covers 19.25..20.75, which is three quarters of column 19,
    // hence 191 of 255.
    EXPECT_TRUE (widgettest::colourNear (image.getPixelAt (19, 85), input.withAlpha ((juce::uint8) 191), 8));
    // The pixel centre 95.5 is at 0.955 of the height, 0.055 into the final tenth, so the alpha
    // drops to 191 x 0.45, about 86.
    EXPECT_NEAR (image.getPixelAt (19, 95).getAlpha(), 191 * (1.0 - 0.055 / 0.1), 12);

    // Inside, the fill alone: 0x80 at the top fading to nothing at the bottom.
    for (int y : { 30, 60, 90 })
        EXPECT_NEAR (image.getPixelAt (100, y).getAlpha(), 0x80 * (1.0 - (y + 0.5) / 100.0), 2) << y;

    // withAlpha (1.0f) drops the fade, so only the hue is compared with the input colour.
    EXPECT_TRUE (widgettest::colourNear (image.getPixelAt (100, 30).withAlpha (1.0f), input, 8));
}

TEST_F (Spectra, OutputIsDrawnOverInput)
{
    display.spectrumPaths[0] = block (20.0f, 20.0f, 180.0f, 100.0f);
    display.spectrumPaths[1] = block (20.0f, 60.0f, 180.0f, 100.0f);
    const auto image = widgettest::paintOf (display);

    // At y 40 the output's block, whose top is at 60, is absent, so the pixel carries the input
    // colour's green.
    EXPECT_NEAR (image.getPixelAt (100, 40).getGreen(), 0x57, 4) << "input only";
    // Row 60 is the output block's top edge, where the output colour's stroke, with a green of
    // 0x1c, covers the input's fill.
    EXPECT_LT (image.getPixelAt (100, 60).getGreen(), 0x30) << "the output's line over the input's fill";
}

TEST_F (Spectra, RepaintsTheRowsTheSpectraLeaveAndReachAcrossTheWidth)
{
    // Spectra that rise, fall, vanish and come back, each a jagged line standing on the bottom.
    const auto spectrum = [] (float level, int seed)
    {
        juce::Path p;
        // A seeded generator gives a fixed jagged line per seed, so runs repeat and every frame
        // differs from the last.
        juce::Random random (seed);
        p.startNewSubPath (0.0f, 100.0f);
        for (int x = 1; x < 200; x += 3)
            p.lineTo ((float) x, 100.0f - level * (0.5f + 0.5f * random.nextFloat()));
        p.lineTo (200.0f, 100.0f);
        p.closeSubPath();
        return p;
    };
    // Each pair holds the input and output heights for one frame. A zero leaves that path empty,
    // so a spectrum vanishes and later comes back.
    const float levels[][2] { { 30.0f, 10.0f }, { 80.0f, 40.0f }, { 20.0f, 60.0f }, { 0.0f, 5.0f }, { 95.0f, 90.0f }, { 10.0f, 10.0f }, { 12.0f, 8.0f } };

    auto* spy = new widgettest::RepaintSpy();
    // The spy takes the cached-image slot and records the areas that repaints ask for; JUCE's
    // Component takes ownership of it here, which is why the test never deletes it.
    display.setCachedComponentImage (spy);
    display.setVisible (true);

    auto before = widgettest::paintOf (display);
    int seed = 1;

    for (const auto& level : levels)
    {
        SCOPED_TRACE (level[0]);
        for (size_t i = 0; i < 2; ++i)
        {
            // Clearing first makes a zero level an empty path rather than the previous frame's
            // path.
            display.spectrumPaths[i].clear();
            if (level[i] > 0.0f)
                display.spectrumPaths[i] = spectrum (level[i], seed++);
        }

        spy->areas.clear();
        display.repaintChanges();
        const auto after = widgettest::paintOf (display);

        // Every pixel that differs from the previous frame must fall inside a marked area;
        // unchanged pixels may be marked too.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                if (before.getPixelAt (x, y) != after.getPixelAt (x, y))
                    ASSERT_TRUE (spy->areas.containsPoint ({ x, y })) << x << ", " << y;

        // Marked areas start at x 0 and span all 200 px.
        EXPECT_EQ (spy->areas.getBounds().getX(), 0);
        EXPECT_EQ (spy->areas.getBounds().getWidth(), 200) << "whole rows";
        // Each frame's repaint is judged against the frame painted just before it.
        before = after;
    }

    // Two low spectra after two low ones leave the upper rows alone.
    EXPECT_GT (spy->areas.getBounds().getY(), 60);
}
