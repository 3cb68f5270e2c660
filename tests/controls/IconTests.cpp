/*
 * Checks the SVG icons that ButtonArrayIcons serves per slot. Each must parse into a composite
 * drawable with the expected viewBox, certain slots must share one image, and every icon must be
 * drawn only in the ink colour that IconButton replaces. The viewBoxes table lists every slot with
 * its expected width and height, and parse() turns a slot's raw bytes into a drawable.
 */
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "controls/ButtonArrayIcons.h"

namespace
{
struct ViewBox
{
    int slot;
    float width, height;
};

const ViewBox viewBoxes[] {
    { 0, 30, 29 },  { 1, 33, 24 },  { 2, 28, 26 },  { 3, 37, 33 },  { 4, 30, 30 },  { 5, 59, 22 },
    { 6, 51, 15 },  { 7, 28, 29 },  { 8, 38, 19 },  { 9, 42, 32 },  { 10, 45, 44 }, { 11, 54, 39 },
    { 12, 39, 33 }, { 13, 51, 41 }, { 14, 42, 25 }, { 15, 51, 15 }, { 16, 28, 29 }, { 17, 25, 24 },
    { 18, 36, 28 }, { 19, 33, 24 }, { 20, 30, 23 }, { 21, 31, 28 }, { 22, 28, 28 }, { 23, 40, 21 },
    { 24, 40, 21 }, { 25, 39, 21 }, { 26, 51, 15 }, { 27, 59, 22 }, { 28, 37, 25 }, { 29, 56, 27 },
    { 30, 56, 28 }, { 31, 56, 30 }, { 32, 56, 28 },
};

std::unique_ptr<juce::Drawable> parse (int slot)
{
    // The byte count from svgSize bounds how much of the slot's data is read.
    return juce::Drawable::createFromImageData (ButtonArrayIcons::svg (slot), (size_t) ButtonArrayIcons::svgSize (slot));
}
} // namespace

TEST (ButtonArrayIcons, EverySlotParsesWithItsViewBox)
{
    for (const auto& v : viewBoxes)
    {
        SCOPED_TRACE (v.slot);
        auto drawable = parse (v.slot);
        ASSERT_NE (drawable, nullptr);
        auto* composite = dynamic_cast<juce::DrawableComposite*> (drawable.get());
        ASSERT_NE (composite, nullptr);
        // The content area equals the SVG viewBox, with its origin at 0, 0.
        EXPECT_EQ (composite->getContentArea(), juce::Rectangle<float> (0, 0, v.width, v.height));
    }
}

TEST (ButtonArrayIcons, SharedModesShareImagesAndTheRestAreDistinct)
{
    // Each group lists slots that must return the very same pointer.
    const std::vector<std::vector<int>> shared { { 5, 27 }, { 6, 15, 26 }, { 7, 16 } };

    for (const auto& group : shared)
        for (auto slot : group)
            EXPECT_EQ (ButtonArrayIcons::svg (slot), ButtonArrayIcons::svg (group.front())) << slot;

    std::set<const char*> distinct;
    for (int slot = 0; slot < ButtonArrayIcons::numSlots; ++slot)
        distinct.insert (ButtonArrayIcons::svg (slot));

    // The three groups fold four slots into others (one, two and one), so the 33 slots listed
    // above give 29 distinct pointers.
    EXPECT_EQ (distinct.size(), 29u);
}

// IconButton recolours an icon by replacing #1A1A1D: any other ink would stay dark on every state.
TEST (ButtonArrayIcons, DrawnOnlyInTheInkColourOnATransparentGround)
{
    const juce::Colour ink (0xff1a1a1d);

    for (int slot = 0; slot < ButtonArrayIcons::numSlots; ++slot)
    {
        SCOPED_TRACE (slot);
        auto drawable = parse (slot);
        ASSERT_NE (drawable, nullptr);

        juce::Image image (juce::Image::ARGB, 120, 90, true);
        {
            juce::Graphics g (image);
            // The icon is centred and scaled to fit 120 x 90, so every one covers enough pixels to
            // count.
            drawable->drawWithin (g, image.getBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
        }

        int inked = 0;
        for (int y = 0; y < image.getHeight(); ++y)
        {
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                if (c.getAlpha() < 128) // unpremultiplied edges carry rounding error
                    continue;

                // Only strongly opaque pixels are counted and compared with the ink.
                ++inked;
                EXPECT_NEAR (c.getRed(), ink.getRed(), 6);
                EXPECT_NEAR (c.getGreen(), ink.getGreen(), 6);
                EXPECT_NEAR (c.getBlue(), ink.getBlue(), 6);
            }
        }

        // At least 40 inked pixels rules out an icon that draws almost nothing. The corner must
        // stay transparent, so no background fill is drawn.
        EXPECT_GT (inked, 40);
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);

        // The button turns the ink into its state colour.
        drawable->replaceColour (ink, juce::Colour (0xfff75709));
        juce::Image recoloured (juce::Image::ARGB, 120, 90, true);
        {
            juce::Graphics g (recoloured);
            drawable->drawWithin (g, recoloured.getBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
        }

        int orange = 0;
        for (int y = 0; y < recoloured.getHeight(); ++y)
            for (int x = 0; x < recoloured.getWidth(); ++x)
                if (const auto c = recoloured.getPixelAt (x, y); c.getAlpha() >= 200)
                    orange += (std::abs (c.getRed() - 0xf7) < 8 && std::abs (c.getGreen() - 0x57) < 8) ? 1 : -1000;

        // Each opaque pixel near the accent adds 1 and any other subtracts 1000, so a handful of
        // pixels left in another colour drive the total below zero.
        EXPECT_GT (orange, 0);
    }
}
