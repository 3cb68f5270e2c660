/*
 * Tests the trail of rings in MainDisplay. The Trail fixture gives a 300 x 300 display with radius
 * 40 around (150, 150), paints it into images and inspects the paths in trail, where index 0 is
 * the newest ring and higher indices are older rings pushed outward at each paint. growth and
 * alphaAcross compute the expected ring spacing and ring strength. The later tests drive
 * needsRepaint, repaintChanges and changingArea to check that repaints happen only when, and only
 * where, the next paint changes pixels.
 */
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "controls/MainDisplay.h"

namespace
{
// The fixture holds a single display. radius and centre are set directly, and tests may resize or
// recentre it.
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
    // a falls from 1 toward 1/12 with age. At scale 1, ring 1 gets (0.9167 + 2) x 0.333 x 12 ≈
    // 11.66 px per paint, and ring 11 about 8.33 px.
    const float a = 1.0f - (float) i / 12.0f;
    return (a + 2.0f) * 0.333f * 12.0f * scale;
}

// The alpha of a ring summed across its width on the row through the centre: opacity x thickness,
// whatever the pixel alignment.
float alphaAcross (const juce::Image& image, float x, int y)
{
    // The nine-pixel span covers the widest ring the fade test expects, about 3.5 px for ring 1.
    float sum = 0.0f;
    for (int px = juce::roundToInt (x) - 4; px <= juce::roundToInt (x) + 4; ++px)
        sum += (float) image.getPixelAt (px, y).getAlpha();
    return sum;
}
} // namespace

TEST_F (Trail, FirstPaintDrawsTheIdleCircleInTheDriveColour)
{
    // Each case sets drive and output and gives the expected idle-ring colour and opacity. Drive 0
    // uses the second colour at saturation 0.9, drive 1 the first at saturation 1, and drive 0.5 a
    // half-way mix at 0.95.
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
        // Clearing every path makes the next paint the first one, which must create only trail[0].
        for (auto& p : display.trail)
            p.clear();

        display.driveAmount = c.drive;
        display.outputLevel = c.output;
        const auto image = paint();

        // With radius 40 the idle circle has radius 45, giving bounds 105..195 around the centre.
        const auto bounds = display.trail[0].getBounds();
        EXPECT_NEAR (bounds.getX(), 105.0f, 0.01f);
        EXPECT_NEAR (bounds.getY(), 105.0f, 0.01f);
        EXPECT_NEAR (bounds.getWidth(), 90.0f, 0.01f);
        EXPECT_NEAR (bounds.getHeight(), 90.0f, 0.01f);

        for (size_t i = 1; i < display.trail.size(); ++i)
            EXPECT_TRUE (display.trail[i].isEmpty()) << i;

        // The 4 px ring covers (193..197, 150) completely.
        EXPECT_TRUE (widgettest::colourNear (image.getPixelAt (194, 150), c.colour.withAlpha (c.opacity), 6));
        // The centre pixel stays transparent because the idle shape is a ring, not a disc.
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

        // Fourteen paints run past the 12 places. After p paints, rings 1 to p - 1 (at most 11)
        // are checked.
        for (int paints = 1; paints <= 14; ++paints)
        {
            paint();
            float width = 90.0f;

            for (int i = 1; i < juce::jmin (paints, 12); ++i)
            {
                // Each ring's width is the idle 90 px plus twice the growth of every place it has
                // passed. For example, ring 2 at scale 1 is 90 + 2 x (11.66 + 11.32) ≈ 135.95.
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
    // Two paints leave three rings. Before the third paint, an off-centre-free 40 x 20 ellipse
    // replaces trail[0].
    paint();
    paint();
    display.trail[0].clear();
    display.trail[0].addEllipse (130.0f, 140.0f, 40.0f, 20.0f);
    paint();

    EXPECT_EQ (display.trail[0].getBounds(), juce::Rectangle<float> (130.0f, 140.0f, 40.0f, 20.0f));
    const auto grown = display.trail[1].getBounds();
    // Proportions kept: the wider side limits the growth.
    EXPECT_NEAR (grown.getWidth(), 40.0f + 2.0f * growth (1, 1.0f), 0.02f);
    // Height stays half the width, so the ellipse grows as one shape rather than by equal pixels
    // on each side.
    EXPECT_NEAR (grown.getHeight(), grown.getWidth() / 2.0f, 0.02f);
    EXPECT_NEAR (grown.getCentreX(), 150.0f, 0.02f);
    // trail[2] is the idle ring from before the new waveform, now moved two places.
    EXPECT_NEAR (display.trail[2].getBounds().getWidth(), 90.0f + 2.0f * (growth (1, 1.0f) + growth (2, 1.0f)), 0.02f);
}

TEST_F (Trail, RingsFadeWithAgeDownToAFloor)
{
    // o = 0.25: rings 1..7 at a x 0.25, rings 8..11 at the floor 0.1.
    display.setSize (400, 400);
    // The larger panel keeps ring 11, about 155 px out, inside the image.
    display.centre = { 200, 200 };

    // Twelve paints fill every place; the thirteenth paint is the one measured.
    for (int i = 0; i < 12; ++i)
        paint();

    const auto image = paint();
    float radius = 45.0f;

    for (int i = 1; i < 12; ++i)
    {
        radius += growth (i, 1.0f);
        const float a = 1.0f - (float) i / 12.0f;
        // The expected strength is opacity x 255 x ring thickness 3a + 0.75. For ring 8, a = 1/3
        // gives max(0.083, 0.1) = 0.1 and thickness 1.75, about 44.6. The tolerance is 15 % plus
        // 3.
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
    // As a slider listener, the display turns the knob value into a fraction of the knob's range:
    // 37 of 0..100 becomes 0.37.
    knob.setValue (37.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (display.driveAmount, 0.37f);
    knob.removeListener (&display);
}

namespace
{
// A closed ring around the centre whose radius follows the given shape, as the waveform feed
// builds them; spiky shapes give the sharp mitered joints.
void fillRing (juce::Path& path, juce::Point<float> centre, const std::function<float (int)>& radiusAt)
{
    path.clear();
    // 256 points go round the circle. sin drives x and cos drives y, so k = 0 lies straight below
    // the centre on screen.
    for (int k = 0; k < 256; ++k)
    {
        const float angle = juce::MathConstants<float>::twoPi * (float) k / 256.0f;
        const auto point = centre + juce::Point<float> (std::sin (angle), std::cos (angle)) * radiusAt (k);
        if (k == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }
    path.closeSubPath();
}

bool samePicture (const juce::Image& a, const juce::Image& b)
{
    // Compares every pixel, reading b at a's dimensions.
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}
} // namespace

TEST_F (Trail, SettlesAfterTheLastRingHasMovedOutAndTheNextPaintWouldRepeatIt)
{
    for (const float scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        display.scale = scale;
        // The radius cycles through seven levels, 45 to 105 px, which gives the sharp joints the
        // settle check must survive.
        fillRing (display.trail[0], { 150.0f, 150.0f }, [] (int k) { return 45.0f + 10.0f * (float) (k % 7); });

        juce::Image last;
        int paints = 0;
        // The cap of 100 stops the loop if needsRepaint never turns false.
        while (display.needsRepaint() && paints < 100)
        {
            last = paint();
            ++paints;
        }

        EXPECT_EQ (paints, MainDisplay::trailLength - 1) << "one paint for each place a ring moves";

        // The paint it skips would lay down the same pixels and leave the same rings.
        const auto rings = display.trail;
        EXPECT_TRUE (samePicture (paint(), last));
        EXPECT_TRUE (rings == display.trail);
        EXPECT_FALSE (display.needsRepaint());
    }
}

TEST_F (Trail, OnceSettledRepaintsOnlyForAFeedThatChangesThePicture)
{
    // The radius runs 45..49 in five steps. Building it again gives a path equal to the one
    // already in trail[0].
    const auto feedRing = [] (juce::Path& p) { fillRing (p, { 150.0f, 150.0f }, [] (int k) { return 45.0f + (float) (k % 5); }); };

    const struct
    {
        const char* feed;
        std::function<void (MainDisplay&)> change;
        bool repaints;
    } cases[] {
        { "nothing new", [] (MainDisplay&) {}, false },
        { "the same waveform built again", [&] (MainDisplay& d) { feedRing (d.trail[0]); }, false },
        { "a level change no colour shows", [] (MainDisplay& d) { d.outputLevel += 1.0e-6f; }, false },
        { "a new waveform", [] (MainDisplay& d) { fillRing (d.trail[0], { 150.0f, 150.0f }, [] (int) { return 50.0f; }); }, true },
        { "the output getting louder", [] (MainDisplay& d) { d.outputLevel = 0.5f; }, true },
        { "the drive turned up", [] (MainDisplay& d) { d.driveAmount = 0.8f; }, true },
        { "a new scale", [] (MainDisplay& d) { d.scale = 1.5f; }, true },
        { "the feed's silence before its first path", [] (MainDisplay& d) { d.trail[0].clear(); }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.feed);
        display.scale = 1.0f;
        display.outputLevel = 0.12f; // no ring's alpha near a rounding step
        display.driveAmount = 0.3f;
        feedRing (display.trail[0]);
        // Paints until the display settles, with a cap of 20; the assertion below fails the case
        // if that was not enough.
        for (int i = 0; i < 20 && display.needsRepaint(); ++i)
            paint();
        ASSERT_FALSE (display.needsRepaint());

        // The display owns the spy once it is installed as the cached image. The spy records every
        // area the component asks to repaint.
        auto* spy = new widgettest::RepaintSpy();
        display.setCachedComponentImage (spy);
        display.setVisible (true); // hidden components ask for no repaint
        // Areas recorded during setup are discarded, so only repaints caused by the change count.
        spy->areas.clear();

        // Timer ticks: the change arrives before the first.
        c.change (display);
        // Several ticks show that a change needing no repaint stays quiet over time, not just on
        // the first tick.
        for (int tick = 0; tick < 5; ++tick)
            display.repaintChanges();

        EXPECT_EQ (! spy->areas.isEmpty(), c.repaints);
        if (c.repaints)
            EXPECT_TRUE (spy->areas.containsRectangle (display.changingArea())) << "at once, over where the rings change";

        // Switching buffering off drops the spy, and switching it on installs a standard cached
        // image, so the next case starts fresh.
        display.setBufferedToImage (false);
        display.setBufferedToImage (true);
    }
}

TEST_F (Trail, RepaintsOnlyWhereTheNextPaintChangesPixels)
{
    // Waveforms that grow, shrink, move off centre and turn spiky, at both ends of the scale.
    const std::function<float (int)> shapes[] {
        [] (int) { return 48.0f; },
        [] (int k) { return 70.0f + 25.0f * std::sin ((float) k * 0.3f); },
        [] (int k) { return k % 16 < 2 ? 90.0f : 30.0f; },
        [] (int) { return 25.0f; },
        [] (int k) { return 60.0f + (k % 2 == 0 ? 12.0f : -12.0f); },
    };

    for (const float scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        display.setSize (500, 500);
        display.scale = scale;
        for (auto& p : display.trail)
            p.clear();

        auto before = paint();
        for (int frame = 0; frame < 40; ++frame)
        {
            // Every tenth frame moves the centre 50 px left, every eighth frame keeps the old
            // waveform, and the output is loud on every third frame.
            const auto centre = juce::Point<float> (frame % 10 == 9 ? 200.0f : 250.0f, 250.0f);
            if (frame % 8 != 7) // now and then no new waveform
                fillRing (display.trail[0], centre, shapes[(size_t) frame % std::size (shapes)]);
            display.outputLevel = frame % 3 == 0 ? 0.9f : 0.1f;

            // The area is read before painting, so it must already bound every pixel the coming
            // paint changes.
            const auto area = display.changingArea();
            const auto after = paint();

            // Any changed pixel outside the predicted area fails the case at once.
            for (int y = 0; y < after.getHeight(); ++y)
                for (int x = 0; x < after.getWidth(); ++x)
                    if (before.getPixelAt (x, y) != after.getPixelAt (x, y))
                        ASSERT_TRUE (area.contains (x, y)) << "frame " << frame << " changed " << x << ", " << y << " outside " << area.toString();

            before = after;
        }

        // Every row repaints from the panel's left edge, as a repaint of the whole panel did, so
        // the renderer starts its rows where it always started them.
        EXPECT_EQ (display.changingArea().getX(), 0);
        // The lower part of the 500-high panel is expected to stay untouched only at scale 1.
        if (scale == 1.0f)
            EXPECT_LT (display.changingArea().getBottom(), 480) << "the rings leave the panel's lower part alone";
    }
}
