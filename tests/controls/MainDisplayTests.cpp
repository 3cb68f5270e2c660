#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "controls/MainDisplay.h"

namespace
{
struct Trail : ::testing::Test
{
    MainDisplay display;

    Trail()
    {
        display.setSize (300, 300);
        display.radius = 40.0f;
        display.centre = { 150, 150 };
    }

    juce::Image paint() { return widgettest::paintOf (display); }
};

// How far ring i grows at each paint.
float growth (int i, float scale)
{
    const float a = 1.0f - (float) i / 12.0f;
    return (a + 2.0f) * 0.333f * 12.0f * scale;
}

// The alpha of a ring summed across its width on the row through the centre: opacity x thickness,
// whatever the pixel alignment.
float alphaAcross (const juce::Image& image, float x, int y)
{
    float sum = 0.0f;
    for (int px = juce::roundToInt (x) - 4; px <= juce::roundToInt (x) + 4; ++px)
        sum += (float) image.getPixelAt (px, y).getAlpha();
    return sum;
}
} // namespace

TEST_F (Trail, FirstPaintDrawsTheIdleCircleInTheDriveColour)
{
    const struct
    {
        float drive, output;
        juce::Colour colour;
        float opacity;
    } cases[] {
        { 0.0f, 0.0f, juce::Colour (0xffdb1c09).withSaturation (0.9f), 0.25f },
        { 1.0f, 1.0f, juce::Colour (0xfff75709).withSaturation (1.0f), 1.0f },
        { 0.5f, 0.2f, juce::Colour (0xfff75709).interpolatedWith (juce::Colour (0xffdb1c09), 0.5f).withSaturation (0.95f), 0.6f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.drive);
        for (auto& p : display.trail)
            p.clear();

        display.driveAmount = c.drive;
        display.outputLevel = c.output;
        const auto image = paint();

        const auto bounds = display.trail[0].getBounds();
        EXPECT_NEAR (bounds.getX(), 105.0f, 0.01f);
        EXPECT_NEAR (bounds.getY(), 105.0f, 0.01f);
        EXPECT_NEAR (bounds.getWidth(), 90.0f, 0.01f);
        EXPECT_NEAR (bounds.getHeight(), 90.0f, 0.01f);

        for (size_t i = 1; i < display.trail.size(); ++i)
            EXPECT_TRUE (display.trail[i].isEmpty()) << i;

        // The 4 px ring covers (193..197, 150) completely.
        EXPECT_TRUE (widgettest::colourNear (image.getPixelAt (194, 150), c.colour.withAlpha (c.opacity), 6));
        EXPECT_EQ (image.getPixelAt (150, 150).getAlpha(), 0);
    }
}

TEST_F (Trail, OlderRingsMoveOutwardAndGrowAtEveryPaint)
{
    for (const float scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        for (auto& p : display.trail)
            p.clear();

        display.scale = scale;

        for (int paints = 1; paints <= 14; ++paints)
        {
            paint();
            float width = 90.0f;

            for (int i = 1; i < juce::jmin (paints, 12); ++i)
            {
                width += 2.0f * growth (i, scale);
                const auto b = display.trail[(size_t) i].getBounds();
                EXPECT_NEAR (b.getWidth(), width, 0.02f) << "ring " << i << " after " << paints << " paints";
                EXPECT_NEAR (b.getCentreX(), 150.0f, 0.02f);
                EXPECT_NEAR (b.getCentreY(), 150.0f, 0.02f);
            }

            EXPECT_NEAR (display.trail[0].getBounds().getWidth(), 90.0f, 0.01f) << "the newest ring never grows";
        }
    }
}

TEST_F (Trail, ANewWaveformReplacesOnlyTheNewestRing)
{
    paint();
    paint();
    display.trail[0].clear();
    display.trail[0].addEllipse (130.0f, 140.0f, 40.0f, 20.0f);
    paint();

    EXPECT_EQ (display.trail[0].getBounds(), juce::Rectangle<float> (130.0f, 140.0f, 40.0f, 20.0f));
    const auto grown = display.trail[1].getBounds();
    // Proportions kept: the wider side limits the growth.
    EXPECT_NEAR (grown.getWidth(), 40.0f + 2.0f * growth (1, 1.0f), 0.02f);
    EXPECT_NEAR (grown.getHeight(), grown.getWidth() / 2.0f, 0.02f);
    EXPECT_NEAR (grown.getCentreX(), 150.0f, 0.02f);
    EXPECT_NEAR (display.trail[2].getBounds().getWidth(), 90.0f + 2.0f * (growth (1, 1.0f) + growth (2, 1.0f)), 0.02f);
}

TEST_F (Trail, RingsFadeWithAgeDownToAFloor)
{
    // o = 0.25: rings 1..7 at a x 0.25, rings 8..11 at the floor 0.1.
    display.setSize (400, 400);
    display.centre = { 200, 200 };

    for (int i = 0; i < 12; ++i)
        paint();

    const auto image = paint();
    float radius = 45.0f;

    for (int i = 1; i < 12; ++i)
    {
        radius += growth (i, 1.0f);
        const float a = 1.0f - (float) i / 12.0f;
        const float expected = juce::jmax (a * 0.25f, 0.1f) * 255.0f * (3.0f * a + 0.75f);
        EXPECT_NEAR (alphaAcross (image, 200.0f + radius, 200), expected, expected * 0.15f + 3.0f) << "ring " << i;
    }
}

TEST (MainDisplay, DriveKnobValueArrivesAsAFraction)
{
    MainDisplay display;
    juce::Slider knob;
    knob.setRange (0.0, 100.0);
    knob.addListener (&display);
    knob.setValue (37.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (display.driveAmount, 0.37f);
    knob.removeListener (&display);
}
